#pragma once

// The rules of the cell-size field, whatever toolkit draws it: what its text is worth, where a
// step takes it, what a focus loss makes of it and which characters may be typed.

#include <optional>
#include <string>
#include <string_view>

namespace tavolix {

struct SpinRange {
    int min;
    int max;
};

// The number the text holds when the whole text reads as one (leading spaces, a sign, "$" or
// "0x" for hexadecimal), the range's minimum otherwise: an empty text, a lone sign, a decimal
// separator.
[[nodiscard]] int SpinFieldValue(std::string_view text, SpinRange range);

// The text after `steps` steps from the field's value, kept within the range: a step past a
// bound lands on the bound, also from a typed number far outside it.
[[nodiscard]] std::string SteppedSpinText(std::string_view text, int steps, SpinRange range);

// The text that replaces a number outside the range when the field loses the focus: the nearest
// bound. Nothing when the value lies within the range (the text stays as typed).
[[nodiscard]] std::optional<std::string> SpinTextOnFocusLoss(std::string_view text,
                                                             SpinRange range);

// Whether a printable character may be typed into the field: digits, "+", "-" and the
// system's decimal separator. Other printable characters are refused with a beep.
[[nodiscard]] bool MayTypeInSpinField(char32_t character, char32_t decimalSeparator);

}  // namespace tavolix
