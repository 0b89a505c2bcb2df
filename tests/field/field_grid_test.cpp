#include "field/field_grid.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "field/field_image_for_testing.h"
#include "support/grid_rule.h"

namespace tavolix {
namespace {

struct CellsPerSideCase {
    bool drawBorders;
    bool oneSideBorder;
    int expected;
};

TEST(CellsPerSideTest, FollowsTheTwoBorderBoxes) {
    const CellsPerSideCase cases[] = {
        {false, false, 10},
        {true, false, 12},
        {false, true, 11},
        {true, true, 11},  // one side wins over both sides
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CellsPerSide(c.drawBorders, c.oneSideBorder), c.expected)
            << "drawBorders=" << c.drawBorders << " oneSideBorder=" << c.oneSideBorder;
    }
}

TEST(DrawFieldGridTest, SmallGridMatchesItsPicture) {
    // Cell size 2, two cells: pitch 3, L = 6. The lines stop short of L, so the bottom-right
    // corner stays white.
    const std::vector<std::string_view> picture = {
        "#######",  //
        "#..#..#",  //
        "#..#..#",  //
        "#######",  //
        "#..#..#",  //
        "#..#..#",  //
        "######.",
    };
    const FieldImage image = DrawFieldGrid(2, 2);
    ASSERT_EQ(image.Width(), 7);
    ASSERT_EQ(image.Height(), 7);
    for (int y = 0; y < 7; ++y) {
        std::string row;
        for (int x = 0; x < 7; ++x) {
            row += IsBlack(image, x, y) ? '#' : '.';
        }
        EXPECT_EQ(row, picture[static_cast<std::size_t>(y)]) << "row " << y;
    }
}

struct ImageSizeCase {
    int cellSize;
    int cellsPerSide;
    int expectedSide;
};

TEST(DrawFieldGridTest, ImageIsSquareWithSideOneMoreThanTheFieldLength) {
    const ImageSizeCase cases[] = {
        {20, 10, 211}, {20, 11, 232},
        {20, 12, 253}, {10, 10, 111},  // smallest in the window's range
        {35, 12, 433},                 // largest
    };
    for (const auto& c : cases) {
        const FieldImage image = DrawFieldGrid(c.cellSize, c.cellsPerSide);
        EXPECT_EQ(image.Width(), c.expectedSide) << c.cellSize << " x " << c.cellsPerSide;
        EXPECT_EQ(image.Height(), c.expectedSide) << c.cellSize << " x " << c.cellsPerSide;
    }
}

::testing::AssertionResult EveryPixelFollowsTheGridRule(int cellSize, int cellsPerSide) {
    const FieldImage image = DrawFieldGrid(cellSize, cellsPerSide);
    const int side = cellsPerSide * (cellSize + 1) + 1;
    if (image.Width() != side || image.Height() != side) {
        return ::testing::AssertionFailure() << "image is " << image.Width() << " x "
                                             << image.Height() << ", expected side " << side;
    }
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const bool expected = testing::GridPixelIsBlack(cellSize, cellsPerSide, x, y);
            if (IsBlack(image, x, y) != expected) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") should be "
                       << (expected ? "black" : "white");
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(DrawFieldGridTest, EveryPixelFollowsTheGridRuleForEveryWindowSetting) {
    for (int cellSize = 10; cellSize <= 35; ++cellSize) {
        for (const int cellsPerSide : {10, 11, 12}) {
            EXPECT_TRUE(EveryPixelFollowsTheGridRule(cellSize, cellsPerSide))
                << "cell size " << cellSize << ", " << cellsPerSide << " cells";
        }
    }
}

TEST(DrawFieldGridTest, RefusesSizesItCannotDraw) {
    const struct {
        int cellSize;
        int cellsPerSide;
    } cases[] = {{-2, 10}, {20, -1}, {INT_MAX, 12}, {35, INT_MAX}, {kMaxFieldImageSide, 1}};
    for (const auto& c : cases) {
        EXPECT_THROW(DrawFieldGrid(c.cellSize, c.cellsPerSide), std::invalid_argument)
            << c.cellSize << " x " << c.cellsPerSide;
    }
}

}  // namespace
}  // namespace tavolix
