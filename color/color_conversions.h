#pragma once

// Text and number conversions behind the colour mixer. A colour value is laid out as
// $00BBGGRR: red in bits 0-7, green in 8-15, blue in 16-23 and a flag byte on top.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavolix {

struct ColorChannels {
    int blue;
    int green;
    int red;

    friend bool operator==(const ColorChannels&, const ColorChannels&) = default;
};

// The value's 32 bits as an unsigned number in upper-case hexadecimal, no prefix, filled on the
// left with '0' to at least `digits` characters. A `digits` above 32 asks for no filling.
[[nodiscard]] std::string FormatHex(std::int32_t value, int digits);

// Base 10 with a leading '-' for negative values; no filling, no grouping.
[[nodiscard]] std::string FormatDecimal(std::int32_t value);

// The outcome of reading a number: the value, and the 1-based position of the first character
// that stopped the reading (0 when the whole text read as a number).
struct NumberReading {
    std::int32_t value;
    std::size_t errorPosition;

    [[nodiscard]] bool Complete() const { return errorPosition == 0; }
};

// Reads an integer: leading spaces, one optional sign, then decimal digits, or hexadecimal ones
// after "$", "x", "X" or "0x". Reading stops at the first character that is not a digit of the
// base, or at a digit that would overflow 32 bits; the digits read up to there give the value.
[[nodiscard]] NumberReading ReadNumber(std::string_view text);

// Reads an integer the forgiving way: leading spaces, one sign, "$", "x", "X" or "0x" for
// hexadecimal. Never fails: on a bad character the digits read so far give the result.
[[nodiscard]] std::int32_t ParseNumber(std::string_view text);

// "$00" followed by blue, green and red as two hexadecimal digits each, e.g. "$00808080".
[[nodiscard]] std::string ComposeColorLiteral(int blue, int green, int red);

// The three channel bytes of a colour value; the flag byte on top is dropped.
[[nodiscard]] ColorChannels SplitColorValue(std::int32_t value);

}  // namespace tavolix
