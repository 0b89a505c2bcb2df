#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "field/field_grid.h"
#include "field/field_image_file.h"
#include "temp_dir.h"

namespace tavolix {
namespace {

namespace fs = std::filesystem;

// Open descriptors of this process: a failed save must not leave one behind.
long OpenDescriptorCount() {
    return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
}

std::string SaveError(const std::string& path) {
    try {
        SaveBitmapFile(DrawFieldGrid(20, 10), path);
    } catch (const FileError& error) {
        return error.what();
    }
    return "no error";
}

struct CreateFailureCase {
    const char* name;
    // Prepares the folder and returns the path to save to, relative to it.
    std::function<fs::path(const fs::path& dir)> prepare;
    int expectedErrno;
};

// Each of these stops root as well as anyone else.
TEST(SaveBitmapFileTest, ReportsAFileThatCannotBeCreated) {
    const CreateFailureCase cases[] = {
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TempDir dir;
        const fs::path path = c.prepare(dir.Path());
        const long descriptorsBefore = OpenDescriptorCount();

        EXPECT_EQ(SaveError(path.string()), "Cannot create file \"" + path.string() + "\". " +
                                                std::strerror(c.expectedErrno));
        EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore);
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
    // Opening /dev/full succeeds; every write to it fails with "no space left".
    const long descriptorsBefore = OpenDescriptorCount();
    EXPECT_EQ(SaveError("/dev/full"), "Stream write error");
    EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore);
}

}  // namespace
}  // namespace tavolix
