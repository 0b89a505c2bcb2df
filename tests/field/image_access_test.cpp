// Who may use the user's own image after a save over it: exactly those who could before. Its
// access ACL passes to the new image whole, named users and groups included, its user attributes
// with it; a group the user may no longer give gets no right on the new image, and where the file
// system keeps no ACL, the permission bits pass as they are. Each case runs on a file system of
// the test's own, in a mount namespace of its own (as root).

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "access_acl.h"
#include "child_process.h"
#include "field/bitmap_encoding.h"
#include "field/field_grid.h"
#include "support/file_bytes.h"
#include "support/save_error.h"
#include "support/temp_dir.h"

namespace tavolix {
namespace {

namespace fs = std::filesystem;
using testing::AccessAclText;
using testing::PrivateMount;
using testing::ReadFileBytes;
using testing::SaveError;
using testing::SetAcl;

constexpr gid_t kTeam = 4321;
constexpr uid_t kNobody = 65534;

struct AccessCase {
    const char* name;
    const char* fileSystem;
    const char* folderDefaultAcl;  // the folder's, or nullptr
    const char* imageAcl;          // the image's, or nullptr: its bits alone
    mode_t imageBits;              // where it has no ACL
    // The image is nobody's, of a group nobody has left, and nobody saves it.
    bool groupLeft;
    const char* expectedAcl;  // "": none, the bits say it all
    mode_t expectedBits;
    gid_t expectedGroup;
};

TEST(ImageAccessTest, TheUsersOwnImageKeepsWhoMayUseIt) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can mount a file system and give the image any group";
    }
    const AccessCase cases[] = {
        // Named user 1001 would lose the image, and the whole team, meant to read it, could
        // write it: the bits kept for the group are the ACL's mask.
        {"named user and group entries", "tmpfs", nullptr,
         "u::rw-,u:1001:rw-,g::r--,g:1002:r--,m::rw-,o::---", 0, false,
         "u::rw-,u:1001:rw-,g::r--,g:1002:r--,m::rw-,o::---", 0660, kTeam},
        // The new file takes the folder's default ACL; the old image had none of it.
        {"no ACL, in a folder whose default ACL names a user", "tmpfs",
         "u::rwx,u:1001:rwx,g::r-x,m::rwx,o::r-x", nullptr, 0640, false, "", 0640, kTeam},
        // The owning group's entry would go to nobody's own group instead.
        {"named user entry, a group the user has left", "tmpfs", nullptr,
         "u::rw-,u:1001:rw-,g::rw-,m::rw-,o::---", 0, true,
         "u::rw-,u:1001:rw-,g::---,m::rw-,o::---", 0660, kNobody},
        {"a file system without ACLs", "ramfs", nullptr, nullptr, 0640, false, "", 0640, kTeam},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TempDir dir;
        const PrivateMount mount(dir.Path(), c.fileSystem);
        if (!mount.Error().empty()) {
            GTEST_SKIP() << mount.Error();
        }
        fs::permissions(dir.Path(), fs::perms::all);
        const fs::path path = dir.Path() / "board.bmp";
        std::ofstream(path) << "an older image";
        ASSERT_EQ(chown(path.c_str(), c.groupLeft ? kNobody : geteuid(), kTeam), 0)
            << std::strerror(errno);
        ASSERT_EQ(chmod(path.c_str(), c.imageBits), 0) << std::strerror(errno);
        if (c.imageAcl != nullptr) {
            if (const int error = SetAcl(path, c.imageAcl); error == ENOTSUP) {
                GTEST_SKIP() << "this kernel's " << c.fileSystem
                             << " keeps no POSIX ACLs (CONFIG_TMPFS_POSIX_ACL)";
            } else {
                ASSERT_EQ(error, 0) << std::strerror(error);
            }
        }
        if (c.folderDefaultAcl != nullptr) {
            ASSERT_EQ(SetAcl(dir.Path(), c.folderDefaultAcl, "system.posix_acl_default"), 0);
        }

        const std::string outcome = c.groupLeft ? testing::OutcomeInChild([&] {
            return testing::BecomeOrdinaryUser() ? SaveError(path.string())
                                                 : "cannot become an ordinary user";
        })
                                                : SaveError(path.string());

        EXPECT_EQ(outcome, "no error");
        EXPECT_EQ(ReadFileBytes(path), EncodeBitmap(DrawFieldGrid(20, 10)));
        EXPECT_EQ(AccessAclText(path), c.expectedAcl);
        struct stat saved {};
        ASSERT_EQ(stat(path.c_str(), &saved), 0);
        EXPECT_EQ(saved.st_mode & 07777, c.expectedBits) << "0" << std::oct << saved.st_mode;
        EXPECT_EQ(saved.st_gid, c.expectedGroup);
    }
}

// What the user noted on the image in its attributes (a tag, where it came from) stays.
TEST(ImageAccessTest, TheUsersOwnImageKeepsItsUserAttributes) {
    const testing::TempDir dir;
    const PrivateMount mount(dir.Path(), "tmpfs");
    if (!mount.Error().empty()) {
        GTEST_SKIP() << mount.Error();
    }
    const fs::path path = dir.Path() / "board.bmp";
    std::ofstream(path) << "an older image";
    const std::string note = "the team's board";
    if (setxattr(path.c_str(), "user.note", note.data(), note.size(), 0) != 0) {
        ASSERT_EQ(errno, ENOTSUP) << std::strerror(errno);
        GTEST_SKIP() << "this kernel's tmpfs keeps no user attributes (before Linux 6.6)";
    }
    ASSERT_EQ(setxattr(path.c_str(), "user.empty", "", 0, 0), 0) << std::strerror(errno);

    EXPECT_EQ(SaveError(path.string()), "no error");

    std::string value(256, '\0');
    const ssize_t length = getxattr(path.c_str(), "user.note", value.data(), value.size());
    ASSERT_GE(length, 0) << std::strerror(errno);
    EXPECT_EQ(value.substr(0, static_cast<std::size_t>(length)), note);
    EXPECT_EQ(getxattr(path.c_str(), "user.empty", value.data(), value.size()), 0)
        << std::strerror(errno);
    EXPECT_EQ(ReadFileBytes(path), EncodeBitmap(DrawFieldGrid(20, 10)));
}

}  // namespace
}  // namespace tavolix
