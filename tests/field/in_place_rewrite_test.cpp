// The image rewritten in place, where its folder takes no new file: the room for the new length is
// taken before an old byte changes, whether or not the file system reserves room itself
// (fallocate), so a full disk leaves the old image whole; and the image ends at the new length.
// Each save runs as an ordinary user, for whom the folder is read-only, on a small tmpfs of the
// test's own; strace makes the file system one without fallocate.

#include <sys/mount.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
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
using testing::FolderContents;
using testing::ReadFileBytes;

// The file the probe writes for a grid of ten cells of this size: 10 gives 49 KB, 20 gives
// 178 KB, 35 gives 521 KB.
std::vector<std::uint8_t> GridFile(int cellSize) {
    return EncodeBitmap(DrawFieldGrid(cellSize, 10));
}

// A tmpfs mounted over a fresh folder, unmounted when the object goes.
class SmallFileSystem {
  public:
    explicit SmallFileSystem(const char* options)
        : error_(::mount("tmpfs", dir_.Path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC,
                         options) == 0
                     ? 0
                     : errno) {}
    ~SmallFileSystem() {
        if (error_ == 0) {
            ::umount2(dir_.Path().c_str(), MNT_DETACH);
        }
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    // 0, or why it could not be mounted.
    [[nodiscard]] int Error() const { return error_; }
    [[nodiscard]] const fs::path& Folder() const { return dir_.Path(); }

  private:
    testing::TempDir dir_;
    int error_;
};

struct ProbeRun {
    std::string output;
    bool succeeded;
};

// The probe as nobody can run it: the build may lie in a folder only root may enter (a clone
// under /root).
const fs::path& ProbeForAnyone() {
    static const testing::TempDir folder;
    static const fs::path probe = [] {
        using enum fs::perms;
        fs::path copy = folder.Path() / "probe";
        fs::copy_file(TAVOLIX_FIELD_PROBE, copy);
        const fs::perms readAndRun =
            owner_all | group_read | group_exec | others_read | others_exec;
        fs::permissions(copy, readAndRun);
        fs::permissions(folder.Path(), readAndRun);
        return copy;
    }();
    return probe;
}

// The probe saving the grid of `cellSize` at `path` as nobody, with strace making the calls fail
// as `faults` say.
ProbeRun SaveAsOrdinaryUser(const std::vector<std::string>& faults, int cellSize,
                            const fs::path& path) {
    // LeakSanitizer cannot work under a tracer; the probe's leaks are checked elsewhere.
    std::vector<std::string> arguments{
        "strace", "-f",    "-qq", "-o", "/dev/null", "-E", "ASAN_OPTIONS=detect_leaks=0",
        "-u",     "nobody"};
    for (const std::string& fault : faults) {
        arguments.insert(arguments.end(), {"-e", "inject=" + fault});
    }
    arguments.insert(arguments.end(), {ProbeForAnyone().string(), "--save",
                                       std::to_string(cellSize), "1", path.string()});
    testing::ChildProcess probe("/usr/bin/env", arguments);
    std::string output = probe.ReadRestAndWait();
    return {std::move(output), probe.Succeeded()};
}

struct InPlaceCase {
    const char* name;
    std::vector<std::string> faults;
    int oldCellSize;
    int newCellSize;
    bool saved;  // else the save fails with "Stream write error" and the old image stays
};

TEST(InPlaceRewriteTest, NewLengthIsTakenBeforeAnOldByteChangesAndTheImageEndsThere) {
    const std::string noFallocate = "fallocate:error=EOPNOTSUPP";
    const InPlaceCase cases[] = {
        {"full disk, the file system reserving the room", {}, 10, 35, false},
        // Many FUSE and network file systems.
        {"full disk, a file system without fallocate", {noFallocate}, 10, 35, false},
        // A kernel, or a sandbox's filter, that has no such call.
        {"full disk, no fallocate call at all", {"fallocate:error=ENOSYS"}, 10, 35, false},
        // A network file system may report the want of room only when the data reach the server.
        {"no room found only at the sync, without fallocate",
         {noFallocate, "fsync:error=ENOSPC"},
         10,
         20,
         false},
        {"a longer image, without fallocate", {noFallocate}, 10, 20, true},
        {"a shorter image", {}, 20, 10, true},
        {"a shorter image, without fallocate", {noFallocate}, 20, 10, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SmallFileSystem disk("size=256k");
        if (disk.Error() == EPERM) {
            GTEST_SKIP() << "only root can mount the small file system and save as another user";
        }
        ASSERT_EQ(disk.Error(), 0) << std::strerror(disk.Error());
        using enum fs::perms;
        fs::permissions(disk.Folder(), all);
        const fs::path path = disk.Folder() / "board.bmp";
        SaveBitmapFile(DrawFieldGrid(c.oldCellSize, 10), path.string());
        fs::permissions(path, all & ~(owner_exec | group_exec | others_exec));
        fs::permissions(disk.Folder(), all & ~(owner_write | group_write | others_write));

        const ProbeRun run = SaveAsOrdinaryUser(c.faults, c.newCellSize, path);

        fs::permissions(disk.Folder(), all);
        EXPECT_EQ(run.output, c.saved ? "" : "Stream write error\n");
        EXPECT_EQ(run.succeeded, c.saved);
        EXPECT_EQ(ReadFileBytes(path), GridFile(c.saved ? c.newCellSize : c.oldCellSize));
        EXPECT_EQ(FolderContents(disk.Folder()), std::set<fs::path>{"board.bmp"});
    }
}

}  // namespace
}  // namespace tavolix
