// The order of the syncs that make a save survive a power cut: the new image's bytes reach the
// disk before it takes the image's name, and the folder holding that name after. Every fsync of
// the writer passes through here (the program is linked with --wrap=fsync), which records what
// each synced descriptor is and what the image's path held at that moment.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "field/bitmap_encoding.h"
#include "field/field_grid.h"
#include "field/field_image_file.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct SyncRecord {
    struct stat synced;
    std::vector<std::uint8_t> imageThen;
};

fs::path g_image;
std::vector<SyncRecord> g_syncs;

}  // namespace

extern "C" {
int __real_fsync(int fd);  // NOLINT(bugprone-reserved-identifier): the linker's name for it
// NOLINTNEXTLINE(bugprone-reserved-identifier): the linker's name for it
int __wrap_fsync(int fd) {
    SyncRecord record{};
    fstat(fd, &record.synced);
    record.imageThen = tavolix::testing::ReadFileBytes(g_image);
    g_syncs.push_back(std::move(record));
    return __real_fsync(fd);
}
}

namespace tavolix {
namespace {

std::vector<std::uint8_t> GridFile(int cellSize) {
    return EncodeBitmap(DrawFieldGrid(cellSize, 10));
}

TEST(SyncOrderTest, NewImageIsSyncedBeforeItTakesTheNameAndItsFolderAfter) {
    const testing::TempDir dir;
    g_image = dir.Path() / "board.bmp";
    SaveBitmapFile(DrawFieldGrid(10, 10), g_image.string());
    g_syncs.clear();

    SaveBitmapFile(DrawFieldGrid(12, 10), g_image.string());

    struct stat folder {};
    ASSERT_EQ(stat(dir.Path().c_str(), &folder), 0);
    ASSERT_EQ(g_syncs.size(), 2u);
    const auto& [file, imageAtFileSync] = g_syncs[0];
    EXPECT_TRUE(S_ISREG(file.st_mode));
    EXPECT_EQ(file.st_size, static_cast<off_t>(GridFile(12).size()));
    EXPECT_EQ(imageAtFileSync, GridFile(10));  // not renamed yet
    const auto& [synced, imageAtFolderSync] = g_syncs[1];
    EXPECT_TRUE(S_ISDIR(synced.st_mode));
    EXPECT_EQ(synced.st_dev, folder.st_dev);
    EXPECT_EQ(synced.st_ino, folder.st_ino);
    EXPECT_EQ(imageAtFolderSync, GridFile(12));  // renamed by then
}

}  // namespace
}  // namespace tavolix
