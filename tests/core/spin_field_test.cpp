#include "ui/core/spin_field.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace tavolix {
namespace {

constexpr SpinRange kRange{10, 35};

struct ValueCase {
    std::string_view text;
    int value;
};

TEST(SpinFieldTest, ValueIsTheWholeTextReadOrTheMinimum) {
    const ValueCase cases[] = {
        {"20", 20},    {"  20", 20},        {"+20", 20}, {"$14", 20}, {"0x14", 20}, {"5", 5},
        {"50", 50},    {"-3", -3},          {"", 10},    {"-", 10},   {"2,5", 10},  {"20 ", 10},
        {"12abc", 10}, {"99999999999", 10},
    };
    for (const ValueCase& c : cases) {
        EXPECT_EQ(SpinFieldValue(c.text, kRange), c.value) << '"' << c.text << '"';
    }
}

struct StepCase {
    std::string_view text;
    int steps;
    std::string_view result;
};

TEST(SpinFieldTest, StepsByOneAndStopsAtTheBounds) {
    const StepCase cases[] = {
        {"20", 1, "21"},  {"20", -1, "19"},        {"35", 1, "35"},
        {"10", -1, "10"}, {"50", -1, "35"},        {"5", 1, "10"},
        {"", 1, "11"},    {"2147483647", 1, "35"}, {"-2147483648", -1, "10"},
    };
    for (const StepCase& c : cases) {
        EXPECT_EQ(SteppedSpinText(c.text, c.steps, kRange), c.result)
            << '"' << c.text << "\" by " << c.steps;
    }
}

struct FocusLossCase {
    std::string_view text;
    std::optional<std::string> replacement;
};

TEST(SpinFieldTest, FocusLossBringsANumberOutsideTheRangeToTheNearestBound) {
    const FocusLossCase cases[] = {
        {"50", "35"},
        {"5", "10"},
        {"-7", "10"},
        {"20", std::nullopt},
        {"35", std::nullopt},
        // Text that is no whole number is worth the minimum, which lies in the range.
        {"", std::nullopt},
        {"-", std::nullopt},
        {"1,5", std::nullopt},
    };
    for (const FocusLossCase& c : cases) {
        EXPECT_EQ(SpinTextOnFocusLoss(c.text, kRange), c.replacement) << '"' << c.text << '"';
    }
}

TEST(SpinFieldTest, OnlyDigitsSignsAndTheDecimalSeparatorMayBeTyped) {
    for (const char32_t c : U"0123456789+-,") {
        if (c != 0) {
            EXPECT_TRUE(MayTypeInSpinField(c, U',')) << static_cast<unsigned>(c);
        }
    }
    for (const char32_t c : U"a.Zx$ /=\u0436") {
        if (c != 0) {
            EXPECT_FALSE(MayTypeInSpinField(c, U',')) << static_cast<unsigned>(c);
        }
    }
    EXPECT_TRUE(MayTypeInSpinField(U'.', U'.'));
}

}  // namespace
}  // namespace tavolix
