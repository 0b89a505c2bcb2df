// Saves that meet a fault, injected by strace into the save's own system calls: a new file that
// cannot be made for want of room, descriptors or a working disk leaves the old image alone, a
// kill midway leaves nothing behind, and a failure after the new image is in place is reported
// as what it is.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "access_acl.h"
#include "child_process.h"
#include "field/bitmap_encoding.h"
#include "field/field_grid.h"
#include "field/field_image_file.h"
#include "leftovers.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace tavolix {
namespace {

namespace fs = std::filesystem;
using testing::FolderContents;
using testing::ReadFileBytes;

std::vector<std::uint8_t> GridFile(int cellSize) {
    return EncodeBitmap(DrawFieldGrid(cellSize, 10));
}

fs::path Strace() {
    std::istringstream folders(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (fs::path candidate = fs::path(folder) / "strace";
            access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

struct ProbeRun {
    std::string output;
    bool succeeded;
};

// The probe saving the grid of `cellSize` at `path` once, its system calls as `injects` say;
// only those naming `onlyAt` exactly, where given.
ProbeRun SaveUnderStrace(const std::vector<std::string>& injects, int cellSize,
                         const fs::path& path, const fs::path& onlyAt = {}) {
    // LeakSanitizer cannot work under a tracer; the probe's leaks are checked elsewhere.
    std::vector<std::string> arguments{"-f",        "-qq", "-o",
                                       "/dev/null", "-E",  "ASAN_OPTIONS=detect_leaks=0"};
    if (!onlyAt.empty()) {
        arguments.insert(arguments.end(), {"-P", onlyAt.string()});
    }
    for (const std::string& inject : injects) {
        arguments.insert(arguments.end(), {"-e", "inject=" + inject});
    }
    arguments.insert(arguments.end(),
                     {TAVOLIX_FIELD_PROBE, "--save", std::to_string(cellSize), "1", path.string()});
    testing::ChildProcess probe(Strace(), arguments);
    std::string output = probe.ReadRestAndWait();
    return {std::move(output), probe.Succeeded()};
}

class InjectedFaultTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(Strace().empty()) << "strace is needed (scripts/ensure-packages linux-tests)";
        ASSERT_EQ(SaveError(10), "no error");
    }

    std::string SaveError(int cellSize) {
        try {
            SaveBitmapFile(DrawFieldGrid(cellSize, 10), Image().string());
        } catch (const FileError& error) {
            return error.what();
        }
        return "no error";
    }

    [[nodiscard]] fs::path Image() const { return dir_.Path() / "board.bmp"; }
    [[nodiscard]] const fs::path& Folder() const { return dir_.Path(); }

  private:
    testing::TempDir dir_;
};

// The new file is made in the image's folder: the one file opened by the folder's own path. Only
// a folder that refuses new files by permission lets the image be written in place; whatever
// else stops the new file, the old image stays as it was.
TEST_F(InjectedFaultTest, NewFileThatCannotBeMadeLeavesThePreviousImageAlone) {
    for (const int error : {ENOSPC, EDQUOT, EMFILE, ENFILE, EIO, EROFS}) {
        SCOPED_TRACE(std::strerror(error));
        const ProbeRun run = SaveUnderStrace(
            {std::string("openat:error=") + strerrorname_np(error)}, 12, Image(), Folder());

        EXPECT_FALSE(run.succeeded);
        EXPECT_EQ(run.output, "Cannot create file \"" + Image().string() + "\". " +
                                  std::strerror(error) + "\n");
        EXPECT_EQ(ReadFileBytes(Image()), GridFile(10));
        EXPECT_EQ(FolderContents(Folder()), std::set<fs::path>{"board.bmp"});
    }
}

// Killed anywhere until the finished image is named, the program has put nothing under a name:
// the folder holds the old image alone, and the next save leaves the new one alone.
TEST_F(InjectedFaultTest, KilledMidwayLeavesThePreviousImageAndNothingElse) {
    for (const char* call : {"write", "fsync", "getrandom", "linkat"}) {
        SCOPED_TRACE(call);
        const ProbeRun killed =
            SaveUnderStrace({std::string(call) + ":signal=SIGKILL:when=1"}, 12, Image());

        EXPECT_FALSE(killed.succeeded) << killed.output;
        EXPECT_EQ(ReadFileBytes(Image()), GridFile(10));
        EXPECT_EQ(FolderContents(Folder()), std::set<fs::path>{"board.bmp"});
    }
    EXPECT_EQ(SaveError(12), "no error");
    EXPECT_EQ(ReadFileBytes(Image()), GridFile(12));
    EXPECT_EQ(FolderContents(Folder()), std::set<fs::path>{"board.bmp"});
}

// Once the folder has taken the new file, a refusal of a later step is no refusal of new files
// by the folder: the save fails and the image is not written in place.
TEST_F(InjectedFaultTest, ARefusalAfterTheNewFileIsMadeKeepsThePreviousImage) {
    for (const char* fault :
         {"fchmod:error=EPERM", "getrandom:error=EPERM", "linkat:error=EACCES"}) {
        SCOPED_TRACE(fault);
        const int error = std::string_view(fault).ends_with("EACCES") ? EACCES : EPERM;
        const ProbeRun run = SaveUnderStrace({fault}, 12, Image());

        EXPECT_FALSE(run.succeeded);
        EXPECT_EQ(run.output, "Cannot create file \"" + Image().string() + "\". " +
                                  std::strerror(error) + "\n");
        EXPECT_EQ(ReadFileBytes(Image()), GridFile(10));
        EXPECT_EQ(FolderContents(Folder()), std::set<fs::path>{"board.bmp"});
    }
}

struct LeftoverCase {
    const char* name;
    std::vector<std::string> injects;  // the failure that leaves the new file behind
    std::string (*failure)(const fs::path& image);
    bool leftoverIsWhole;
};

// A new file that cannot be removed again (an append-only folder, a file system gone read-only,
// one busy) stays under its hidden name, and the message names it after the failure that left
// it: a folder that takes new names but lets none replace another, or a write that failed where
// the hidden file has its name from the start. No refusal of the removal counts as removed.
TEST_F(InjectedFaultTest, ANewFileThatCannotBeRemovedIsNamed) {
    const LeftoverCase cases[] = {
        {"a rename refused",
         {"rename:error=EPERM"},
         [](const fs::path& image) {
             return "Cannot create file \"" + image.string() + "\". " + std::strerror(EPERM);
         },
         true},
        // Without /proc the new file has its hidden name from the start, as on a file system
        // without unnamed files.
        {"a failed write of a file named from the start",
         {"access:error=ENOENT", "write:error=ENOSPC:when=1"},
         [](const fs::path&) { return std::string("Stream write error"); },
         false},
    };
    for (const auto& c : cases) {
        for (const int refusal : {EPERM, EROFS, EACCES, EBUSY}) {
            SCOPED_TRACE(std::string(c.name) + ", the removal refused: " + std::strerror(refusal));
            std::vector<std::string> injects = c.injects;
            injects.push_back(std::string("unlink:error=") + strerrorname_np(refusal));
            const std::string output = SaveUnderStrace(injects, 12, Image()).output;

            const std::set<fs::path> contents = FolderContents(Folder());
            ASSERT_EQ(contents.size(), 2u) << output;
            const fs::path leftover = *contents.begin();  // ".board.bmp.<random>" sorts first
            EXPECT_TRUE(leftover.string().starts_with(".board.bmp.")) << leftover;
            EXPECT_EQ(output, c.failure(Image()) + " Cannot remove file \"" +
                                  (Folder() / leftover).string() + "\". " + std::strerror(refusal) +
                                  "\n");
            EXPECT_EQ(ReadFileBytes(Image()), GridFile(10));
            if (c.leftoverIsWhole) {
                EXPECT_EQ(ReadFileBytes(Folder() / leftover), GridFile(12));
            }
            fs::remove(Folder() / leftover);
            ASSERT_EQ(SaveError(10), "no error");
        }
    }
}

// After the new image has taken the name, the folder is synced: where that fails (or the folder
// cannot even be opened for it), the message says the new image is there but not known to be on
// the disk.
TEST_F(InjectedFaultTest, AFolderSyncThatFailsIsReportedWithTheNewImageInPlace) {
    struct FolderSyncFault {
        const char* inject;
        bool onlyAtTheFolder;
    };
    for (const auto& [inject, onlyAtTheFolder] :
         {FolderSyncFault{"fsync:error=EIO:when=2", false},
          FolderSyncFault{"openat:error=EIO:when=2", true}}) {
        SCOPED_TRACE(inject);
        const ProbeRun run =
            SaveUnderStrace({inject}, 12, Image(), onlyAtTheFolder ? Folder() : fs::path());

        EXPECT_FALSE(run.succeeded);
        EXPECT_EQ(run.output, "File \"" + Image().string() +
                                  "\" is written, but the system could not confirm that it is "
                                  "safely on the disk. " +
                                  std::strerror(EIO) + "\n");
        EXPECT_EQ(ReadFileBytes(Image()), GridFile(12));
        EXPECT_EQ(FolderContents(Folder()), std::set<fs::path>{"board.bmp"});
        ASSERT_EQ(SaveError(10), "no error");
    }
}

// Only a group the user is not in (EPERM) is one the user has left: a group quota that is full
// (EDQUOT) or a failing disk keeps the group the image's team uses, and the save fails rather
// than leave the team without the rights the image gave it.
TEST_F(InjectedFaultTest, AGroupThatCannotBeGivenForAnotherReasonFailsTheSave) {
    constexpr gid_t kTeam = 4321;
    if (::chown(Image().c_str(), static_cast<uid_t>(-1), kTeam) != 0) {
        GTEST_SKIP() << "only root can give the image a group it is not in";
    }
    for (const int error : {EDQUOT, EIO}) {
        SCOPED_TRACE(std::strerror(error));
        ASSERT_EQ(::chmod(Image().c_str(), 0640), 0);

        const ProbeRun run =
            SaveUnderStrace({std::string("fchown:error=") + strerrorname_np(error)}, 12, Image());

        EXPECT_FALSE(run.succeeded);
        EXPECT_EQ(run.output, "Cannot create file \"" + Image().string() + "\". " +
                                  std::strerror(error) + "\n");
        EXPECT_EQ(ReadFileBytes(Image()), GridFile(10));
        struct stat status {};
        ASSERT_EQ(::stat(Image().c_str(), &status), 0);
        EXPECT_EQ(status.st_gid, kTeam);
        EXPECT_EQ(status.st_mode & 0777, 0640u) << "0" << std::oct << (status.st_mode & 0777);
        EXPECT_EQ(FolderContents(Folder()), std::set<fs::path>{"board.bmp"});
    }
}

struct AclFault {
    const char* inject;
    int error;                // 0: the save goes through
    const char* expectedAcl;  // the image's afterwards ("": none)
    mode_t expectedBits;
};

// The access ACL of the user's image, when it cannot be read or passed on, never leaves the image
// open to more people than before: the save fails and the old image stays as it was, or, where
// the file system takes no ACL for the new image, its bits give the group no more than the
// owning group had (the ACL's mask would give it write) and the named user nothing.
TEST_F(InjectedFaultTest, AnAclThatCannotBeCopiedWidensNoRights) {
    constexpr const char* kAcl = "u::rw-,u:1001:rw-,g::r--,m::rw-,o::---";
    const fs::path folder = Folder() / "acl";
    fs::create_directory(folder);
    const testing::PrivateMount mount(folder, "tmpfs");
    if (!mount.Error().empty()) {
        GTEST_SKIP() << mount.Error();
    }
    const fs::path image = folder / "board.bmp";
    const AclFault faults[] = {
        {"flistxattr:error=EIO", EIO, kAcl, 0660},
        {"fgetxattr:error=EIO", EIO, kAcl, 0660},
        {"fgetxattr:error=EOPNOTSUPP", EOPNOTSUPP, kAcl, 0660},
        {"fsetxattr:error=EIO", EIO, kAcl, 0660},
        {"fsetxattr:error=EOPNOTSUPP", 0, "", 0640},
    };
    for (const auto& [inject, error, expectedAcl, expectedBits] : faults) {
        SCOPED_TRACE(inject);
        fs::remove(image);
        SaveBitmapFile(DrawFieldGrid(10, 10), image.string());
        if (const int set = testing::SetAcl(image, kAcl); set == ENOTSUP) {
            GTEST_SKIP() << "this kernel's tmpfs keeps no POSIX ACLs (CONFIG_TMPFS_POSIX_ACL)";
        } else {
            ASSERT_EQ(set, 0) << std::strerror(set);
        }

        const ProbeRun run = SaveUnderStrace({inject}, 12, image);

        EXPECT_EQ(run.succeeded, error == 0);
        EXPECT_EQ(run.output, error == 0 ? std::string()
                                         : "Cannot create file \"" + image.string() + "\". " +
                                               std::strerror(error) + "\n");
        EXPECT_EQ(ReadFileBytes(image), GridFile(error == 0 ? 12 : 10));
        EXPECT_EQ(testing::AccessAclText(image), expectedAcl);
        const auto bits = static_cast<mode_t>(fs::status(image).permissions());
        EXPECT_EQ(bits, expectedBits) << "0" << std::oct << bits;
        EXPECT_EQ(FolderContents(folder), std::set<fs::path>{"board.bmp"});
    }
}

}  // namespace
}  // namespace tavolix
