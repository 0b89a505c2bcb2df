#include "ui/core/spin_field.h"

#include <algorithm>
#include <cstdint>

#include "color/color_conversions.h"

namespace tavolix {
namespace {

int Clamp(std::int64_t value, SpinRange range) {
    return static_cast<int>(std::clamp<std::int64_t>(value, range.min, range.max));
}

}  // namespace

int SpinFieldValue(std::string_view text, SpinRange range) {
    const NumberReading reading = ReadNumber(text);
    return reading.Complete() ? reading.value : range.min;
}

std::string SteppedSpinText(std::string_view text, int steps, SpinRange range) {
    // Wide arithmetic: a typed 2147483647 still steps to the bound without overflowing.
    return FormatDecimal(Clamp(std::int64_t{SpinFieldValue(text, range)} + steps, range));
}

std::optional<std::string> SpinTextOnFocusLoss(std::string_view text, SpinRange range) {
    const int value = SpinFieldValue(text, range);
    const int clamped = Clamp(value, range);
    if (clamped == value) {
        return std::nullopt;
    }
    return FormatDecimal(clamped);
}

bool MayTypeInSpinField(char32_t character, char32_t decimalSeparator) {
    return (character >= U'0' && character <= U'9') || character == U'+' || character == U'-' ||
           character == decimalSeparator;
}

}  // namespace tavolix
