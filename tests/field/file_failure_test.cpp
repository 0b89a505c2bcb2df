#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "field/field_grid.h"
#include "field/field_image_file.h"
#include "leftovers.h"
#include "support/save_error.h"
#include "support/temp_dir.h"

namespace tavolix {
namespace {

namespace fs = std::filesystem;
using testing::FolderContents;
using testing::OpenDescriptorCount;
using testing::SaveError;

struct SaveCase {
    const char* name;
    // Prepares the folder and returns the path to save to, below it.
    std::function<fs::path(const fs::path& dir)> prepare;
    int expectedErrno;  // 0: the save succeeds
};

// Whatever the outcome, no descriptor stays open (a long session would run out of them) and no
// file is left behind but the image itself. Each failure here stops root as well as anyone else.
TEST(SaveBitmapFileTest, CreatesTheFileOrReportsWhyNotLeavingNothingOpen) {
    const SaveCase cases[] = {
        {"folder does not exist", [](const fs::path& dir) { return dir / "missing" / "f.bmp"; },
         ENOENT},
        {"path runs through a regular file",
         [](const fs::path& dir) {
             std::ofstream(dir / "plain.txt") << "x";
             return dir / "plain.txt" / "f.bmp";
         },
         ENOTDIR},
        {"path is a folder",
         [](const fs::path& dir) {
             fs::create_directory(dir / "f.bmp");
             return dir / "f.bmp";
         },
         EISDIR},
        {"new file is saved", [](const fs::path& dir) { return dir / "f.bmp"; }, 0},
        {"existing file is replaced",
         [](const fs::path& dir) {
             std::ofstream(dir / "f.bmp") << "an older image";
             return dir / "f.bmp";
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TempDir dir;
        const fs::path path = c.prepare(dir.Path());
        std::set<fs::path> expectedContents = FolderContents(dir.Path());
        const long descriptorsBefore = OpenDescriptorCount();

        if (c.expectedErrno == 0) {
            EXPECT_EQ(SaveError(path.string()), "no error");
            expectedContents.insert(path.lexically_relative(dir.Path()));
        } else {
            EXPECT_EQ(SaveError(path.string()), "Cannot create file \"" + path.string() + "\". " +
                                                    std::strerror(c.expectedErrno));
        }
        EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore);
        EXPECT_EQ(FolderContents(dir.Path()), expectedContents);
    }
}

TEST(SaveBitmapFileTest, NamesARelativePathByItsFullPath) {
    const std::string folder = "tavolix-missing-" + std::to_string(getpid());
    ASSERT_FALSE(fs::exists(folder));
    const fs::path expected = fs::current_path() / folder / "f.bmp";
    EXPECT_EQ(SaveError("./" + folder + "/f.bmp"),
              "Cannot create file \"" + expected.string() + "\". " + std::strerror(ENOENT));
}

TEST(SaveBitmapFileTest, ReportsAFailedWrite) {
    // Opening the device of /dev/full succeeds; every write to it fails with "no space left".
    // Root could replace /dev/full itself if a save ever treated a device as a file to replace, so
    // root makes its own node of that device in the test's folder; anyone else may not touch /dev.
    const testing::TempDir dir;
    fs::path device = "/dev/full";
    if (geteuid() == 0) {
        struct statvfs folderSystem {};
        ASSERT_EQ(statvfs(dir.Path().c_str(), &folderSystem), 0);
        if ((folderSystem.f_flag & ST_NODEV) != 0) {
            GTEST_SKIP() << dir.Path() << " is on a file system that opens no device";
        }
        device = dir.Path() / "full";
        ASSERT_EQ(mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0) << std::strerror(errno);
    }
    const long descriptorsBefore = OpenDescriptorCount();

    EXPECT_EQ(SaveError(device.string()), "Stream write error");

    EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore);
    EXPECT_TRUE(fs::is_character_file(device)) << device << " was replaced";
    EXPECT_LE(FolderContents(dir.Path()).size(), 1u);  // nothing but the device node
}

}  // namespace
}  // namespace tavolix
