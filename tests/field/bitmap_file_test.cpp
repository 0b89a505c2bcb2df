#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <vector>

#include "field/field_grid.h"
#include "field/field_image_file.h"
#include "support/file_bytes.h"
#include "support/grid_rule.h"
#include "support/temp_dir.h"

namespace tavolix {
namespace {

using testing::LittleEndianAt;
using testing::ReadFileBytes;

struct HeaderField {
    const char* name;
    std::size_t offset;
    std::size_t width;
    std::uint32_t expected;
};

struct GridCase {
    int cellSize;
    int cellsPerSide;
};

void ExpectHeaders(const std::vector<std::uint8_t>& file, std::uint32_t side) {
    const std::uint32_t imageSize = side * 4 * side;
    const HeaderField fields[] = {
        {"file size", 2, 4, 54 + imageSize},
        {"reserved 1", 6, 2, 0},
        {"reserved 2", 8, 2, 0},
        {"pixel data offset", 10, 4, 54},
        {"header size", 14, 4, 40},
        {"width", 18, 4, side},
        {"height", 22, 4, side},
        {"planes", 26, 2, 1},
        {"bits per pixel", 28, 2, 32},
        {"compression", 30, 4, 0},
        {"image size", 34, 4, imageSize},
        {"horizontal resolution", 38, 4, 0},
        {"vertical resolution", 42, 4, 0},
        {"colours used", 46, 4, 0},
        {"important colours", 50, 4, 0},
    };
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    for (const auto& field : fields) {
        EXPECT_EQ(LittleEndianAt(file, field.offset, field.width), field.expected) << field.name;
    }
}

::testing::AssertionResult PixelsAreTheGridBottomUp(const std::vector<std::uint8_t>& file,
                                                    const GridCase& grid) {
    const int side = grid.cellsPerSide * (grid.cellSize + 1) + 1;
    const std::uint8_t black[] = {0x00, 0x00, 0x00, 0x00};
    const std::uint8_t white[] = {0xFF, 0xFF, 0xFF, 0x00};
    std::size_t offset = 54;
    for (int y = side - 1; y >= 0; --y) {
        for (int x = 0; x < side; ++x, offset += 4) {
            const bool isBlack = testing::GridPixelIsBlack(grid.cellSize, grid.cellsPerSide, x, y);
            const std::uint8_t* expected = isBlack ? black : white;
            if (!std::equal(expected, expected + 4, file.begin() + static_cast<long>(offset))) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") at offset " << offset
                       << " is not stored " << (isBlack ? "black" : "white");
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(SaveBitmapFileTest, WritesHeadersAndPixelsBottomUp) {
    const GridCase cases[] = {{20, 10}, {10, 10}, {35, 12}, {13, 11}};
    const testing::TempDir dir;
    for (const auto& grid : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "cell size " << grid.cellSize << ", " << grid.cellsPerSide << " cells");
        const auto path = dir.Path() / "field.bmp";
        SaveBitmapFile(DrawFieldGrid(grid.cellSize, grid.cellsPerSide), path.string());

        const auto file = ReadFileBytes(path);
        const auto side = static_cast<std::uint32_t>(grid.cellsPerSide * (grid.cellSize + 1) + 1);
        ASSERT_EQ(file.size(), 54 + side * side * 4);
        ExpectHeaders(file, side);
        EXPECT_TRUE(PixelsAreTheGridBottomUp(file, grid));
    }
}

TEST(SaveBitmapFileTest, DefaultGridFileHasTheExpectedLength) {
    const testing::TempDir dir;
    const auto path = dir.Path() / "board.bmp";
    SaveBitmapFile(DrawFieldGrid(20, CellsPerSide(false, false)), path.string());
    EXPECT_EQ(std::filesystem::file_size(path), 54u + 211u * 211u * 4u);
}

TEST(SaveBitmapFileTest, SecondSaveReplacesTheFirst) {
    const testing::TempDir dir;
    const auto path = dir.Path() / "board.bmp";
    SaveBitmapFile(DrawFieldGrid(35, 12), path.string());
    SaveBitmapFile(DrawFieldGrid(10, 10), path.string());

    const auto file = ReadFileBytes(path);
    ASSERT_EQ(file.size(), 54u + 111u * 111u * 4u);
    ExpectHeaders(file, 111);
    EXPECT_TRUE(PixelsAreTheGridBottomUp(file, {10, 10}));
    const auto entries = std::distance(std::filesystem::directory_iterator(dir.Path()),
                                       std::filesystem::directory_iterator());
    EXPECT_EQ(entries, 1);
}

}  // namespace
}  // namespace tavolix
