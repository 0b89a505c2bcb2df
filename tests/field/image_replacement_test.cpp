// Saving over an existing image: the new image takes the old one's place in one step, so a failed
// save leaves the old image whole and two programs saving at once each leave a whole image. Links,
// permission bits, pipes and folders that take no new file are handled as users of the path
// expect; nothing another user put at the path leads the save to a file of the user's.

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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
using testing::BecomeOrdinaryUser;
using testing::FolderContents;
using testing::OpenDescriptorCount;
using testing::OutcomeInChild;
using testing::ReadFileBytes;

// The file a save of the grid writes.
std::vector<std::uint8_t> GridFile(int cellSize, int cellsPerSide = 10) {
    return EncodeBitmap(DrawFieldGrid(cellSize, cellsPerSide));
}

std::string SaveOutcome(int cellSize, const fs::path& path, int cellsPerSide = 10) {
    try {
        SaveBitmapFile(DrawFieldGrid(cellSize, cellsPerSide), path.string());
    } catch (const FileError& error) {
        return error.what();
    }
    return "no error";
}

std::string CannotCreate(const fs::path& path, int error) {
    return "Cannot create file \"" + path.string() + "\". " + std::strerror(error);
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::uint8_t> BytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// Someone other than the user running the tests; root can give files to them.
constexpr uid_t kOtherUser = 65534;

// Saves as an ordinary user.
std::string SaveOutcomeAsOrdinaryUser(int cellSize, const fs::path& path, int cellsPerSide = 10) {
    return OutcomeInChild([&] {
        if (!BecomeOrdinaryUser()) {
            return std::string("cannot become an ordinary user");
        }
        return SaveOutcome(cellSize, path, cellsPerSide);
    });
}

// A tmpfs of the test's own mounted on a fresh folder, and unmounted when the test ends.
class SmallFileSystemTest : public ::testing::Test {
  protected:
    // Mounts the tmpfs with the options given; false when this process may not mount (only root
    // may).
    bool Mount(const std::string& options) {
        if (mount("tmpfs", Folder().c_str(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC,
                  options.c_str()) != 0) {
            const int error = errno;
            if (error != EPERM && error != EACCES) {
                ADD_FAILURE() << "mounting a tmpfs: " << std::strerror(error);
            }
            return false;
        }
        mounted_ = true;
        return true;
    }

    void Unmount() {
        if (mounted_ && umount2(Folder().c_str(), 0) != 0) {
            ADD_FAILURE() << "unmounting the tmpfs: " << std::strerror(errno);
            umount2(Folder().c_str(), MNT_DETACH);
        }
        mounted_ = false;
    }

    void TearDown() override { Unmount(); }

    [[nodiscard]] const fs::path& Folder() const { return dir_.Path(); }

  private:
    testing::TempDir dir_;
    bool mounted_ = false;
};

TEST_F(SmallFileSystemTest, FullFileSystemKeepsThePreviousImage) {
    if (!Mount("size=512k")) {
        GTEST_SKIP() << "only root can mount the small file system";
    }
    const fs::path path = Folder() / "board.bmp";
    ASSERT_EQ(SaveOutcome(10, path), "no error");  // 49 KB
    const long descriptorsBefore = OpenDescriptorCount();

    EXPECT_EQ(SaveOutcome(35, path, 12), "Stream write error");  // 433 x 433: 750 KB

    EXPECT_EQ(ReadFileBytes(path), GridFile(10));
    EXPECT_EQ(FolderContents(Folder()), std::set<fs::path>{"board.bmp"});
    EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore);
    // Nothing of the failed save takes up room: what fits is saved.
    EXPECT_EQ(SaveOutcome(30, path), "no error");
    EXPECT_EQ(ReadFileBytes(path), GridFile(30));
}

struct FullDiskCase {
    const char* name;
    const char* mountOptions;
    fs::perms folder;
    bool asOrdinaryUser;  // for whom the folder takes no new file: the image is written in place
    std::string (*expected)(const fs::path& path);
};

// However the disk is full, the previous image stays byte for byte: the new one is never written
// over it where a new file cannot be made, and where it must be written in place (the folder
// takes no new file) its length is reserved before an old byte is touched.
TEST_F(SmallFileSystemTest, FullDiskNeverTouchesThePreviousImage) {
    using enum fs::perms;
    const FullDiskCase cases[] = {
        {"no inode left for the new image", "size=256k,nr_inodes=2", all, false,
         [](const fs::path& path) { return CannotCreate(path, ENOSPC); }},
        {"folder taking no new file, no room for the new image in place", "size=256k",
         owner_read | owner_exec | group_read | group_exec | others_read | others_exec, true,
         [](const fs::path&) { return std::string("Stream write error"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!Mount(c.mountOptions)) {
            GTEST_SKIP() << "only root can mount the small file system";
        }
        fs::permissions(Folder(), all);
        const fs::path path = Folder() / "board.bmp";
        ASSERT_EQ(SaveOutcome(10, path), "no error");  // 49 KB
        fs::permissions(path, fs::perms::all & ~(owner_exec | group_exec | others_exec));
        fs::permissions(Folder(), c.folder);

        // 433 x 433: 750 KB
        const std::string outcome =
            c.asOrdinaryUser ? SaveOutcomeAsOrdinaryUser(35, path, 12) : SaveOutcome(35, path, 12);

        fs::permissions(Folder(), all);
        EXPECT_EQ(outcome, c.expected(path));
        EXPECT_EQ(ReadFileBytes(path), GridFile(10));
        EXPECT_EQ(FolderContents(Folder()), std::set<fs::path>{"board.bmp"});
        Unmount();
    }
}

struct LinkCase {
    const char* name;
    // Makes program/board.bmp a link, perhaps through further links.
    std::function<void(const fs::path& dir)> prepare;
    const char* target;  // the file that receives the image, below the test's folder
};

TEST(ImageReplacementTest, LinkAtTheImagePathStaysAndItsTargetIsReplaced) {
    const LinkCase cases[] = {
        {"link beside its target",
         [](const fs::path& dir) {
             WriteText(dir / "program" / "real.bmp", "an older image");
             fs::create_symlink("real.bmp", dir / "program" / "board.bmp");
         },
         "program/real.bmp"},
        {"link into another folder",
         [](const fs::path& dir) {
             WriteText(dir / "pictures" / "real.bmp", "an older image");
             fs::create_symlink("../pictures/real.bmp", dir / "program" / "board.bmp");
         },
         "pictures/real.bmp"},
        {"absolute link",
         [](const fs::path& dir) {
             WriteText(dir / "pictures" / "real.bmp", "an older image");
             fs::create_symlink(dir / "pictures" / "real.bmp", dir / "program" / "board.bmp");
         },
         "pictures/real.bmp"},
        {"link to a link",
         [](const fs::path& dir) {
             WriteText(dir / "pictures" / "real.bmp", "an older image");
             fs::create_symlink("real.bmp", dir / "pictures" / "middle.bmp");
             fs::create_symlink("../pictures/middle.bmp", dir / "program" / "board.bmp");
         },
         "pictures/real.bmp"},
        // Whose the link is counts, not its group (only root can give it another).
        {"the user's own link of another group",
         [](const fs::path& dir) {
             WriteText(dir / "program" / "real.bmp", "an older image");
             fs::create_symlink("real.bmp", dir / "program" / "board.bmp");
             if (geteuid() == 0) {
                 ASSERT_EQ(lchown((dir / "program" / "board.bmp").c_str(), static_cast<uid_t>(-1),
                                  kOtherUser),
                           0);
             }
         },
         "program/real.bmp"},
        {"link to a file not there yet",
         [](const fs::path& dir) {
             fs::create_symlink("../pictures/real.bmp", dir / "program" / "board.bmp");
         },
         "pictures/real.bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TempDir dir;
        fs::create_directory(dir.Path() / "program");
        fs::create_directory(dir.Path() / "pictures");
        c.prepare(dir.Path());
        std::map<fs::path, fs::path> links;
        for (const auto& entry : fs::recursive_directory_iterator(dir.Path())) {
            if (entry.is_symlink()) {
                links[entry.path()] = fs::read_symlink(entry.path());
            }
        }
        std::set<fs::path> expectedContents = FolderContents(dir.Path());
        expectedContents.insert(c.target);

        EXPECT_EQ(SaveOutcome(12, dir.Path() / "program" / "board.bmp"), "no error");

        for (const auto& [link, linkTarget] : links) {
            EXPECT_TRUE(fs::is_symlink(link)) << link;
            EXPECT_EQ(fs::read_symlink(link), linkTarget) << link;
        }
        EXPECT_EQ(ReadFileBytes(dir.Path() / c.target), GridFile(12));
        EXPECT_EQ(FolderContents(dir.Path()), expectedContents);
    }
}

// Sets the process's file creation mask for as long as it lives.
class ScopedUmask {
  public:
    explicit ScopedUmask(mode_t mask) : previous_(umask(mask)) {}
    ~ScopedUmask() { umask(previous_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

  private:
    mode_t previous_;
};

struct ModeCase {
    const char* name;
    std::optional<fs::perms> existing;  // the image's bits before the save, if there is one
    mode_t umask;
    fs::perms expected;
    bool existingIsAnotherUsers = false;
};

TEST(ImageReplacementTest, ImageKeepsItsPermissionBitsOrGetsThoseOfANewFile) {
    using enum fs::perms;
    const ModeCase cases[] = {
        {"existing image", owner_read | owner_write | group_read, 022,
         owner_read | owner_write | group_read},
        {"existing image with bits the umask would take away",
         owner_read | owner_write | group_read | group_write | others_read | others_write, 077,
         owner_read | owner_write | group_read | group_write | others_read | others_write},
        {"new image, umask 022", std::nullopt, 022,
         owner_read | owner_write | group_read | others_read},
        {"new image, umask 027", std::nullopt, 027, owner_read | owner_write | group_read},
        // In a group's folder, another user's image open to all must not make the user's own
        // image writable by everyone.
        {"another user's image open to all, umask 022",
         owner_read | owner_write | group_read | group_write | others_read | others_write, 022,
         owner_read | owner_write | group_read | others_read, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.existingIsAnotherUsers && geteuid() != 0) {
            continue;  // only root can give the image to another user
        }
        const testing::TempDir dir;
        const fs::path path = dir.Path() / "board.bmp";
        if (c.existing) {
            WriteText(path, "an older image");
            fs::permissions(path, *c.existing);
            if (c.existingIsAnotherUsers) {
                ASSERT_EQ(chown(path.c_str(), kOtherUser, kOtherUser), 0) << std::strerror(errno);
            }
        }
        {
            const ScopedUmask mask(c.umask);
            EXPECT_EQ(SaveOutcome(12, path), "no error");
        }
        EXPECT_EQ(fs::status(path).permissions(), c.expected);
        EXPECT_EQ(ReadFileBytes(path), GridFile(12));
    }
}

struct SizeLimitCase {
    const char* name;
    fs::perms folder;
    bool asOrdinaryUser;  // for whom the folder takes no new file: the image is written in place
};

// A save that runs out of room, as any user can make one: the process may write no file larger
// than a limit of its own (root included). Where the image is written in place, the limit is
// heeded before a byte of it changes.
TEST(ImageReplacementTest, SavePastTheFileSizeLimitKeepsThePreviousImageAndLeavesNothing) {
    using enum fs::perms;
    const SizeLimitCase cases[] = {
        {"new image beside the old", all, false},
        {"image written in place",
         owner_read | owner_exec | group_read | group_exec | others_read | others_exec, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TempDir dir;
        fs::permissions(dir.Path(), all);
        const fs::path path = dir.Path() / "board.bmp";
        ASSERT_EQ(SaveOutcome(10, path), "no error");  // 49 KB
        fs::permissions(path, fs::perms::all & ~(owner_exec | group_exec | others_exec));
        fs::permissions(dir.Path(), c.folder);

        const std::string outcome = OutcomeInChild([&] {
            // Past the limit, a write fails with EFBIG rather than the signal ending the process.
            rlimit limit{};
            if (signal(SIGXFSZ, SIG_IGN) == SIG_ERR || getrlimit(RLIMIT_FSIZE, &limit) != 0) {
                return std::string("cannot limit the file size");
            }
            limit.rlim_cur = rlim_t{64} * 1024;
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                return std::string("cannot limit the file size");
            }
            if (c.asOrdinaryUser && !BecomeOrdinaryUser()) {
                return std::string("cannot become an ordinary user");
            }
            const long descriptorsBefore = OpenDescriptorCount();
            const std::string saved = SaveOutcome(35, path, 12);  // 433 x 433: 750 KB
            return OpenDescriptorCount() == descriptorsBefore ? saved
                                                              : saved + ", a descriptor left";
        });

        fs::permissions(dir.Path(), all);
        EXPECT_EQ(outcome, "Stream write error");
        EXPECT_EQ(ReadFileBytes(path), GridFile(10));
        EXPECT_EQ(FolderContents(dir.Path()), std::set<fs::path>{"board.bmp"});
    }
}

struct GroupCase {
    const char* name;
    uid_t owner;  // the existing image's
    gid_t expectedGroup;
    // The image's owner saves it, an ordinary user who is no longer in its group.
    bool groupLeft = false;
    mode_t expectedBits = 0;  // where the image passes them on
};

// An image shared with a group (user:team 0640) stays shared with that group, and no other: the
// new file's own group (the user's, or the folder's) would let other people read it or lock the
// team out. A user who has left the team cannot give the image to it, and the rights meant for
// the team go to no other group. Another user's image passes on neither its bits nor its group.
TEST(ImageReplacementTest, ImageKeepsTheGroupItIsSharedWith) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can give the image any group";
    }
    constexpr gid_t kTeam = 4321;
    const GroupCase cases[] = {
        {"the user's own image", geteuid(), kTeam, false, 0640},
        {"the user's own image of a group the user has left", kOtherUser, kOtherUser, true, 0600},
        {"another user's image", kOtherUser, getegid()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TempDir dir;
        fs::permissions(dir.Path(), fs::perms::all);
        const fs::path path = dir.Path() / "board.bmp";
        WriteText(path, "an older image");
        ASSERT_EQ(chown(path.c_str(), c.owner, kTeam), 0) << std::strerror(errno);
        ASSERT_EQ(chmod(path.c_str(), 0640), 0) << std::strerror(errno);

        EXPECT_EQ(c.groupLeft ? SaveOutcomeAsOrdinaryUser(12, path) : SaveOutcome(12, path),
                  "no error");

        struct stat saved {};
        ASSERT_EQ(stat(path.c_str(), &saved), 0);
        EXPECT_EQ(saved.st_gid, c.expectedGroup);
        EXPECT_EQ(saved.st_uid, c.groupLeft ? kOtherUser : geteuid());
        if (c.expectedBits != 0) {
            EXPECT_EQ(saved.st_mode & 07777, c.expectedBits)
                << "0" << std::oct << (saved.st_mode & 07777);
        }
        EXPECT_EQ(ReadFileBytes(path), GridFile(12));
    }
}

struct RightsCase {
    const char* name;
    fs::perms folder;
    fs::perms image;
    int expectedErrno;           // 0: the new image is saved
    bool hasSecondName = false;  // a hard link elsewhere leads to the image too
};

// Saves the case's image as an ordinary user and checks what the rights let through.
void CheckRightsHold(const RightsCase& c) {
    using enum fs::perms;
    SCOPED_TRACE(c.name);
    const testing::TempDir dir;
    fs::permissions(dir.Path(), all);
    const fs::path folder = dir.Path() / "program";
    const fs::path path = folder / "board.bmp";
    fs::create_directory(folder);
    WriteText(path, "an older image");
    fs::permissions(path, c.image);
    if (c.hasSecondName) {
        fs::create_hard_link(path, dir.Path() / "elsewhere");
    }
    fs::permissions(folder, c.folder);

    const std::string outcome = SaveOutcomeAsOrdinaryUser(12, path);

    fs::permissions(folder, all);
    if (c.expectedErrno == 0) {
        EXPECT_EQ(outcome, "no error");
        EXPECT_EQ(ReadFileBytes(path), GridFile(12));
    } else {
        EXPECT_EQ(outcome, CannotCreate(path, c.expectedErrno));
        EXPECT_EQ(ReadFileBytes(path), BytesOf("an older image"));
    }
    EXPECT_EQ(fs::status(path).permissions(), c.image);
    EXPECT_EQ(FolderContents(folder), std::set<fs::path>{"board.bmp"});
}

// Replacing the image must not get round the rights on it: a read-only image stays as it is.
TEST(ImageReplacementTest, RightsOnTheImageAndItsFolderHoldForAnOrdinaryUser) {
    using enum fs::perms;
    const RightsCase cases[] = {
        {"read-only image in a writable folder", all, owner_read | group_read | others_read,
         EACCES},
        {"writable image in a read-only folder, written in place",
         owner_read | owner_exec | group_read | group_exec | others_read | others_exec,
         owner_read | owner_write | group_read | group_write | others_read | others_write, 0},
    };
    for (const auto& c : cases) {
        CheckRightsHold(c);
    }
}

// Another user's image (the test made it as root; the save runs as nobody) in a sticky folder.
TEST(ImageReplacementTest, RightsOnAnotherUsersImageHoldForAnOrdinaryUser) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can make an image that belongs to another user";
    }
    using enum fs::perms;
    const RightsCase cases[] = {
        // The new file is made, but may not take the name of a file another user owns.
        {"another user's writable image in a sticky folder, written in place", all | sticky_bit,
         owner_read | owner_write | group_read | group_write | others_read | others_write, 0},
        // Planted as a hard link, "the image" is someone's file elsewhere: writing it in place
        // would write that file.
        {"another user's hard link to a writable file, in a sticky folder", all | sticky_bit,
         owner_read | owner_write | group_read | group_write | others_read | others_write, EACCES,
         true},
    };
    for (const auto& c : cases) {
        CheckRightsHold(c);
    }
}

struct ForeignLinkCase {
    const char* name;
    // Makes program/board.bmp a link, with at least one link on the way another user's.
    std::function<void(const fs::path& dir)> prepare;
};

// The link's group is the other user's too unless given.
void MakeAnotherUsersLink(const fs::path& target, const fs::path& link, gid_t group = kOtherUser) {
    fs::create_symlink(target, link);
    ASSERT_EQ(lchown(link.c_str(), kOtherUser, group), 0) << std::strerror(errno);
}

// In a folder anyone may write to, another user's link at the image path must not make the save
// write to a file of the user's elsewhere, nor create one: the kernel's own rule for such
// folders, whatever the folder.
TEST(ImageReplacementTest, LinkOfAnotherUserIsNotFollowed) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can give a link to another user";
    }
    const ForeignLinkCase cases[] = {
        {"another user's link to a file of the user's",
         [](const fs::path& dir) {
             MakeAnotherUsersLink(dir / "home" / ".bashrc", dir / "program" / "board.bmp");
         }},
        // Whose the link is counts, not its group.
        {"another user's link in the user's own group",
         [](const fs::path& dir) {
             MakeAnotherUsersLink(dir / "home" / ".bashrc", dir / "program" / "board.bmp",
                                  getegid());
         }},
        {"another user's link to a file not there yet",
         [](const fs::path& dir) {
             MakeAnotherUsersLink(dir / "home" / "new.bmp", dir / "program" / "board.bmp");
         }},
        {"the user's own link to another user's link",
         [](const fs::path& dir) {
             MakeAnotherUsersLink(dir / "home" / ".bashrc", dir / "program" / "middle.bmp");
             fs::create_symlink("middle.bmp", dir / "program" / "board.bmp");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TempDir dir;
        fs::create_directory(dir.Path() / "program");
        fs::permissions(dir.Path() / "program", fs::perms::all | fs::perms::sticky_bit);
        fs::create_directory(dir.Path() / "home");
        WriteText(dir.Path() / "home" / ".bashrc", "the user's settings");
        c.prepare(dir.Path());
        const std::set<fs::path> contentsBefore = FolderContents(dir.Path());
        const fs::path path = dir.Path() / "program" / "board.bmp";
        const fs::path linkTarget = fs::read_symlink(path);

        EXPECT_EQ(SaveOutcome(12, path), CannotCreate(path, EACCES));

        EXPECT_EQ(ReadFileBytes(dir.Path() / "home" / ".bashrc"), BytesOf("the user's settings"));
        EXPECT_EQ(FolderContents(dir.Path()), contentsBefore);
        EXPECT_EQ(fs::read_symlink(path), linkTarget);
    }
}

struct SpecialFileCase {
    const char* name;
    // Puts something other than a regular file at the path; false where this process may not.
    std::function<bool(const fs::path& path)> make;
    fs::file_type type;
};

// A pipe, a socket or a device at the image path is no image to replace, nor one to write to: the
// save fails at once, even where opening a pipe would wait for a reader, and writes nothing.
TEST(ImageReplacementTest, SomethingOtherThanAFileAtTheImagePathIsRefusedAtOnce) {
    const SpecialFileCase cases[] = {
        {"pipe with no reader",
         [](const fs::path& path) { return mkfifo(path.c_str(), 0666) == 0; }, fs::file_type::fifo},
        {"socket",
         [](const fs::path& path) {
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             path.string().copy(address.sun_path, sizeof address.sun_path - 1);
             const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
             // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the socket API's type
             const bool bound =
                 bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
             close(fd);
             return bound;
         },
         fs::file_type::socket},
        // The numbers of /dev/null; only root may make a device node.
        {"device",
         [](const fs::path& path) {
             return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
         },
         fs::file_type::character},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TempDir dir;
        const fs::path path = dir.Path() / "board.bmp";
        if (!c.make(path)) {
            EXPECT_NE(geteuid(), 0u) << std::strerror(errno);
            continue;
        }

        // In a child whose alarm ends it, so that a save stuck in open() fails the test instead
        // of hanging it.
        const std::string outcome = OutcomeInChild([&] {
            alarm(10);
            return SaveOutcome(10, path);
        });

        EXPECT_EQ(outcome, CannotCreate(path, EACCES));
        EXPECT_EQ(fs::symlink_status(path).type(), c.type);
        EXPECT_EQ(FolderContents(dir.Path()), std::set<fs::path>{"board.bmp"});
    }
}

// A pipe someone reads from gets nothing written to it either.
TEST(ImageReplacementTest, PipeWithAReaderGetsNothing) {
    const testing::TempDir dir;
    const fs::path path = dir.Path() / "board.bmp";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
    const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0) << std::strerror(errno);

    const std::string outcome = SaveOutcome(10, path);

    std::uint8_t chunk[4096];
    const ssize_t got = read(reader, chunk, sizeof chunk);
    close(reader);
    EXPECT_EQ(outcome, CannotCreate(path, EACCES));
    EXPECT_LE(got, 0);
    EXPECT_TRUE(fs::is_fifo(path));
    EXPECT_EQ(FolderContents(dir.Path()), std::set<fs::path>{"board.bmp"});
}

TEST(ImageReplacementTest, TwoProgramsSavingAtOnceAlwaysLeaveOneWholeImage) {
    constexpr int kSavesEach = 500;
    const testing::TempDir dir;
    const fs::path path = dir.Path() / "board.bmp";
    const auto first = GridFile(10);
    const auto second = GridFile(11);
    ASSERT_EQ(SaveOutcome(10, path), "no error");

    testing::ChildProcess firstSaver(TAVOLIX_FIELD_PROBE,
                                     {"--save", "10", std::to_string(kSavesEach), path.string()});
    testing::ChildProcess secondSaver(TAVOLIX_FIELD_PROBE,
                                      {"--save", "11", std::to_string(kSavesEach), path.string()});
    int reads = 0;
    std::optional<std::size_t> brokenRead;  // the length of a file that was neither image
    while (!brokenRead && (firstSaver.IsRunning() || secondSaver.IsRunning())) {
        const auto bytes = ReadFileBytes(path);
        ++reads;
        if (bytes != first && bytes != second) {
            brokenRead = bytes.size();
        }
    }
    EXPECT_FALSE(brokenRead) << "read " << reads << " held " << *brokenRead << " bytes";

    const std::string firstOutput = firstSaver.ReadRestAndWait();
    const std::string secondOutput = secondSaver.ReadRestAndWait();
    EXPECT_TRUE(firstSaver.Succeeded()) << firstOutput;
    EXPECT_TRUE(secondSaver.Succeeded()) << secondOutput;
    const auto last = ReadFileBytes(path);
    EXPECT_TRUE(last == first || last == second) << last.size() << " bytes";
    EXPECT_EQ(FolderContents(dir.Path()), std::set<fs::path>{"board.bmp"});
}

}  // namespace
}  // namespace tavolix
