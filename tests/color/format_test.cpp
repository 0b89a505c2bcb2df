/*
 * Pins the text that FormatHex and FormatDecimal give for 32-bit values. Tables fix the exact
 * strings, both limits included, and a sweep samples the eight-digit form from end to end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "color/color_conversions.h"

namespace tavolix {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(FormatHexTest, WritesUnsignedUpperCaseDigitsFilledToWidth) {
    struct Case {
        std::int32_t value;
        int digits;
        std::string expected;
    };
    // The width is a minimum: 0xABCDEF at width 1 keeps its six digits. Negatives show their two's
    // complement bits, so -1 takes eight digits even at width 0.
    const Case cases[] = {
        {0, 2, "00"},          {255, 2, "FF"},        {10, 2, "0A"},
        {0, 0, "0"},           {0, 1, "0"},           {0xABCDEF, 1, "ABCDEF"},
        {0x1F, 8, "0000001F"}, {-1, 8, "FFFFFFFF"},   {-1, 0, "FFFFFFFF"},
        {kMin, 2, "80000000"}, {kMax, 8, "7FFFFFFF"}, {0x1F, 32, std::string(30, '0') + "1F"},
        {0x1F, 33, "1F"},  // above 32 asks for no filling
        {5, -3, "5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatHex(c.value, c.digits), c.expected)
            << "value " << c.value << ", digits " << c.digits;
    }
}

TEST(FormatHexTest, EightDigitsAreAlwaysExactlyEightCharacters) {
    // The step is 16843009, and 255 steps make 4294967295, so the sweep lands on both kMin and
    // kMax. The 64-bit counter can then pass kMax without overflow.
    for (std::int64_t v = kMin; v <= kMax; v += std::int64_t{65537} * 257) {
        EXPECT_EQ(FormatHex(static_cast<std::int32_t>(v), 8).size(), 8u) << v;
    }
}

TEST(FormatDecimalTest, WritesBaseTenWithSignOnlyForNegatives) {
    struct Case {
        std::int32_t value;
        const char* expected;
    };
    const Case cases[] = {{0, "0"},
                          {7, "7"},
                          {-1, "-1"},
                          {8421504, "8421504"},
                          {kMax, "2147483647"},
                          {kMin, "-2147483648"}};
    for (const Case& c : cases) {
        EXPECT_EQ(FormatDecimal(c.value), c.expected);
    }
}

}  // namespace
}  // namespace tavolix
