/*
 * Fixes how text is read as a 32-bit number: which signs, prefixes and blanks count, where reading
 * stops and what value is left then. Each table row goes through ReadNumber and ParseNumber, which
 * must agree on the value. Plain tests after the tables cover the error position and the way back
 * from formatted text.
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

struct ReadCase {
    std::string text;
    // For a text that fails, what had been read by then: 12 for "12abc".
    std::int32_t value;
    bool complete;  // whether the whole text read as a number
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in ReadCase's namespace.
// The quotes make blanks visible in a failure.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class ReadNumberTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumberTest, GivesValueAndWhetherTheWholeTextRead) {
    const ReadCase& c = GetParam();
    const NumberReading reading = ReadNumber(c.text);
    EXPECT_EQ(reading.value, c.value);
    EXPECT_EQ(reading.Complete(), c.complete);
    // ParseNumber gives the value alone, so "abc" and "0" look the same through it.
    EXPECT_EQ(ParseNumber(c.text), c.value);
}

// A sign counts only once the digits are read to the end: "-12x" gives 12, not -12. Blanks may
// lead but not trail, and a prefix without digits is no number.
INSTANTIATE_TEST_SUITE_P(
    DocumentedExamples, ReadNumberTest,
    testing::Values(ReadCase{"31", 31, true}, ReadCase{"  +$1F", 31, true},
                    ReadCase{"x1F", 31, true}, ReadCase{"0x1F", 31, true}, ReadCase{"007", 7, true},
                    ReadCase{"-$10", -16, true}, ReadCase{"-0x10", -16, true},
                    ReadCase{"$FFFFFFFF", -1, true}, ReadCase{"$80000000", kMin, true},
                    ReadCase{"-2147483648", kMin, true}, ReadCase{"-12x", 12, false},
                    ReadCase{"12 ", 12, false}, ReadCase{"$1G", 1, false},
                    ReadCase{"abc", 0, false}, ReadCase{"", 0, false}, ReadCase{"-", 0, false},
                    ReadCase{"+", 0, false}, ReadCase{"$", 0, false}, ReadCase{"x", 0, false},
                    ReadCase{"0x", 0, false}, ReadCase{"  ", 0, false}, ReadCase{"- 5", 0, false},
                    ReadCase{"+-5", 0, false}, ReadCase{"$FFFFFFFFF", -1, false},
                    ReadCase{"9999999999", 999999999, false}));

// The x prefix may follow one zero at most: "00x1F" reads two zeros and stops at the x. Of the
// blanks, a tab is not skipped as a space is.
INSTANTIATE_TEST_SUITE_P(SignsAndBases, ReadNumberTest,
                         testing::Values(ReadCase{"X1f", 31, true}, ReadCase{"0X1f", 31, true},
                                         ReadCase{"$abcdef", 0xABCDEF, true},
                                         ReadCase{"+0x10", 16, true}, ReadCase{"-x10", -16, true},
                                         ReadCase{"0", 0, true}, ReadCase{"-0", 0, true},
                                         ReadCase{"$0", 0, true}, ReadCase{"00x1F", 0, false},
                                         ReadCase{"0$1F", 0, false}, ReadCase{"$$1", 0, false},
                                         ReadCase{"--5", 0, false}, ReadCase{"\t5", 0, false},
                                         ReadCase{"5\t", 5, false}, ReadCase{" -7", -7, true},
                                         ReadCase{"1F", 1, false}, ReadCase{"-12abc", 12, false},
                                         ReadCase{"12abc", 12, false},
                                         ReadCase{"$12345678", 0x12345678, true}));

// A further digit is refused once the value exceeds 214748364. Below that it is taken even if the
// result wraps: "2147483648" becomes kMin but counts as incomplete, and "-2147483649" wraps and is
// then negated to kMax.
INSTANTIATE_TEST_SUITE_P(
    DecimalLimits, ReadNumberTest,
    testing::Values(ReadCase{"2147483647", kMax, true}, ReadCase{"+2147483647", kMax, true},
                    ReadCase{"2147483648", kMin, false}, ReadCase{"2147483649", kMin + 1, false},
                    ReadCase{"-2147483647", -kMax, true}, ReadCase{"-2147483649", kMax, false},
                    ReadCase{"4294967295", 429496729, false},
                    // 429496729 is past the limit, so the tenth digit is refused.
                    ReadCase{"4294967296", 429496729, false},
                    // 214748365 is past the limit too, by one: "0" is refused.
                    ReadCase{"2147483650", 214748365, false},
                    ReadCase{"21474836470", kMax, false},  // 2147483647 kept, "0" refused
                    ReadCase{"000000000000042", 42, true},
                    ReadCase{"-99999999999", 999999999, false}));

// Eight significant digits fill the 32 bits, so a ninth is refused and the sign with it:
// "-$100000000" leaves 0x10000000. Leading zeros do not count, and "-$FFFFFFFF" is -1 negated,
// hence 1.
INSTANTIATE_TEST_SUITE_P(
    HexadecimalLimits, ReadNumberTest,
    testing::Values(ReadCase{"$7FFFFFFF", kMax, true}, ReadCase{"-$80000000", kMin, true},
                    ReadCase{"-$FFFFFFFF", 1, true}, ReadCase{"-$7FFFFFFF", -kMax, true},
                    ReadCase{"$0FFFFFFF", 0x0FFFFFFF, true},
                    ReadCase{"$100000000", 0x10000000, false},
                    ReadCase{"-$100000000", 0x10000000, false},
                    ReadCase{"$0000000000FF", 255, true}, ReadCase{"0x0FFFFFFFF", -1, true}));

// The last text is built with its length, 3, to keep the zero byte inside it. Its literal is split
// because "\02" would be read as one octal escape.
INSTANTIATE_TEST_SUITE_P(BytesOutsideAscii, ReadNumberTest,
                         testing::Values(ReadCase{"\xff", 0, false}, ReadCase{"1\x80", 1, false},
                                         ReadCase{"\xd0\xa1", 0, false},
                                         ReadCase{"$1\xc3\xa9", 1, false},
                                         ReadCase{std::string("4\0"
                                                              "2",
                                                              3),
                                                  4, false}));

// Positions count from 1, as 0 means no error: in "12x" the x is 3. The table tests run under
// their prefixes, so the filter "ReadNumberTest.*" picks only the plain tests.
TEST(ReadNumberTest, ErrorPositionNamesTheFirstBadCharacter) {
    EXPECT_EQ(ReadNumber("31").errorPosition, 0u);
    EXPECT_EQ(ReadNumber("12x").errorPosition, 3u);
    EXPECT_EQ(ReadNumber("- 5").errorPosition, 2u);
    EXPECT_EQ(ReadNumber("$FFFFFFFFF").errorPosition, 10u);
    // An empty text has no bad character, yet it must not pass for a complete reading.
    EXPECT_NE(ReadNumber("").errorPosition, 0u);
    EXPECT_NE(ReadNumber("2147483648").errorPosition, 0u);
}

TEST(ReadNumberTest, ReadsBackEveryFormattedBoundary) {
    for (const std::int32_t v : {kMin, kMin + 1, -65536, -1, 0, 1, 255, 65535, kMax - 1, kMax}) {
        EXPECT_EQ(ParseNumber(FormatDecimal(v)), v) << v;
        EXPECT_EQ(ParseNumber("$" + FormatHex(v, 8)), v) << v;
        // Width 0 drops the filling, so 255 goes through "0xFF" here and through "$000000FF"
        // above.
        EXPECT_EQ(ParseNumber("0x" + FormatHex(v, 0)), v) << v;
    }
}

}  // namespace
}  // namespace tavolix
