#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "color/color_conversions.h"

namespace tavolix {
namespace {

TEST(ComposeColorLiteralTest, WritesBlueGreenRedAfterZeroFlagByte) {
    struct Case {
        int blue, green, red;
        const char* expected;
    };
    const Case cases[] = {
        {0, 0, 0, "$00000000"},
        {255, 0, 0, "$00FF0000"},
        {0, 0, 255, "$000000FF"},
        {128, 128, 128, "$00808080"},
        {0x12, 0xAB, 0x0C, "$0012AB0C"},
        {256, 0, 1, "$001000001"},  // out of a channel's range: written as wide as it needs
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComposeColorLiteral(c.blue, c.green, c.red), c.expected);
    }
}

TEST(ComposeColorLiteralTest, ReadsBackAsTheColorValue) {
    EXPECT_EQ(ParseNumber(ComposeColorLiteral(128, 128, 128)), 8421504);
    EXPECT_EQ(ParseNumber(ComposeColorLiteral(255, 0, 0)), 16711680);
}

TEST(SplitColorValueTest, TakesTheThreeLowBytesAndDropsTheFlagByte) {
    struct Case {
        std::int32_t value;
        ColorChannels expected;
    };
    const Case cases[] = {
        {-1, {255, 255, 255}},   {0x01000000, {0, 0, 0}},          {8421504, {128, 128, 128}},
        {255, {0, 0, 255}},      {0x12345678, {0x34, 0x56, 0x78}}, {12, {0, 0, 12}},
        {-16, {255, 255, 0xF0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitColorValue(c.value), c.expected) << c.value;
    }
}

// The split is defined through text: the hexadecimal pairs of the eight-digit form, each read
// back as a number. Check the bit arithmetic against that reading across the whole range.
TEST(SplitColorValueTest, AgreesWithReadingTheHexadecimalPairs) {
    for (std::int64_t v = INT32_MIN; v <= INT32_MAX; v += std::int64_t{7919} * 211) {
        const auto value = static_cast<std::int32_t>(v);
        const std::string hex = FormatHex(value, 8);
        const ColorChannels byText{ParseNumber("$" + hex.substr(2, 2)),
                                   ParseNumber("$" + hex.substr(4, 2)),
                                   ParseNumber("$" + hex.substr(6, 2))};
        ASSERT_EQ(SplitColorValue(value), byText) << value;
    }
}

TEST(ColorRoundTripTest, EveryChannelCombinationComposesAndSplitsBack) {
    for (int blue = 0; blue < 256; ++blue) {
        for (int green = 0; green < 256; ++green) {
            for (int red = 0; red < 256; ++red) {
                // Plain comparisons keep 2^24 rounds quick; the assertions only run on a miss.
                const std::int32_t value = ParseNumber(ComposeColorLiteral(blue, green, red));
                const ColorChannels channels{blue, green, red};
                if (value != blue * 65536 + green * 256 + red ||
                    SplitColorValue(value) != channels) {
                    ASSERT_EQ(value, blue * 65536 + green * 256 + red);
                    ASSERT_EQ(SplitColorValue(value), channels);
                }
            }
        }
    }
}

}  // namespace
}  // namespace tavolix
