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

}  // namespace
}  // namespace tavolix
