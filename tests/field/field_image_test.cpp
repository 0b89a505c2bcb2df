#include "field/field_image_for_testing.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace tavolix {
namespace {

std::string RowText(const FieldImage& image, int y) {
    std::string row;
    for (int x = 0; x < image.Width(); ++x) {
        row += IsBlack(image, x, y) ? '#' : '.';
    }
    return row;
}

TEST(FieldImageTest, NewImageIsWhite) {
    const FieldImage image(3);
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(RowText(image, y), "...");
    }
}

TEST(FieldImageTest, LineCoversItsStartButNotItsEndAndIsClipped) {
    FieldImage image(6);
    image.DrawHorizontalLine(0, 1, 4);
    image.DrawHorizontalLine(1, -3, 2);
    image.DrawHorizontalLine(2, 4, 99);
    image.DrawHorizontalLine(3, 3, 3);
    image.DrawHorizontalLine(9, 0, 6);
    image.DrawVerticalLine(5, 4, 6);
    image.DrawVerticalLine(-1, 0, 6);
    EXPECT_EQ(RowText(image, 0), ".###..");
    EXPECT_EQ(RowText(image, 1), "##....");
    EXPECT_EQ(RowText(image, 2), "....##");
    EXPECT_EQ(RowText(image, 3), "......");
    EXPECT_EQ(RowText(image, 4), ".....#");
    EXPECT_EQ(RowText(image, 5), ".....#");
}

TEST(FieldImageTest, RejectsPointsOutsideAndEmptySides) {
    const FieldImage image(4);
    EXPECT_THROW(static_cast<void>(IsBlack(image, 4, 0)), std::out_of_range);
    EXPECT_THROW(static_cast<void>(IsBlack(image, 0, -1)), std::out_of_range);
    EXPECT_THROW(static_cast<void>(image.Row(4)), std::out_of_range);
    EXPECT_THROW(FieldImage(0), std::invalid_argument);
    EXPECT_THROW(FieldImage(-5), std::invalid_argument);
}

}  // namespace
}  // namespace tavolix
