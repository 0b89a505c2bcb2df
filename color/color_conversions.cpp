#include "color/color_conversions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <limits>

namespace tavolix {
namespace {

constexpr std::array<char, 16> kHexDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                             '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};

// The largest value that may still take one more digit without leaving 32 bits.
constexpr std::uint32_t kDecimalLimit = 214748364;
constexpr std::uint32_t kHexLimit = 0x0FFFFFFF;

// Digit values of every byte in one base; 0xFF marks a byte that is no digit of it.
template <unsigned Base>
constexpr std::array<std::uint8_t, 256> MakeDigitTable() {
    std::array<std::uint8_t, 256> table{};
    table.fill(0xFF);
    for (unsigned digit = 0; digit < Base; ++digit) {
        const char* const lower = "0123456789abcdef";
        const char* const upper = "0123456789ABCDEF";
        table[static_cast<unsigned char>(lower[digit])] = static_cast<std::uint8_t>(digit);
        table[static_cast<unsigned char>(upper[digit])] = static_cast<std::uint8_t>(digit);
    }
    return table;
}

constexpr auto kDecimalDigits = MakeDigitTable<10>();
constexpr auto kHexDigitValues = MakeDigitTable<16>();

// Reads digits of one base from `i` on; stops at a bad character or a digit past `limit`.
template <unsigned Base>
std::size_t AccumulateDigits(std::string_view text, std::size_t i, std::uint32_t limit,
                             std::uint32_t& value) {
    constexpr const auto& digits = Base == 16 ? kHexDigitValues : kDecimalDigits;
    for (; i < text.size(); ++i) {
        const unsigned digit = digits[static_cast<unsigned char>(text[i])];
        if (digit >= Base || value > limit) {
            return i;
        }
        value = value * Base + digit;
    }
    return i;
}

bool IsHexMarker(char c) {
    return c == '$' || c == 'x' || c == 'X';
}

std::int32_t AsSigned(std::uint32_t bits) {
    return std::bit_cast<std::int32_t>(bits);
}

}  // namespace

std::string FormatHex(std::int32_t value, int digits) {
    auto bits = std::bit_cast<std::uint32_t>(value);
    std::array<char, 8> buffer{};
    auto end = buffer.end();
    auto begin = end;
    do {
        *--begin = kHexDigits[bits & 0xFu];
        bits >>= 4;
    } while (bits != 0);

    const auto written = static_cast<std::size_t>(end - begin);
    const auto width = digits > 32 ? std::size_t{0} : static_cast<std::size_t>(std::max(digits, 0));
    std::string text(width > written ? width - written : 0, '0');
    text.append(begin, end);
    return text;
}

std::string FormatDecimal(std::int32_t value) {
    std::array<char, 12> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}

NumberReading ReadNumber(std::string_view text) {
    if (text.empty()) {
        return {0, 1};
    }
    std::size_t i = 0;
    const std::size_t n = text.size();
    const auto failAt = [](std::uint32_t accumulated, std::size_t index) {
        return NumberReading{AsSigned(accumulated), index + 1};
    };

    while (i < n && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < n && IsHexMarker(text[i])) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i == n) {
        return failAt(0, i);
    }

    std::uint32_t value = 0;
    const std::size_t stop = hex ? AccumulateDigits<16>(text, i, kHexLimit, value)
                                 : AccumulateDigits<10>(text, i, kDecimalLimit, value);
    if (stop != n) {
        return failAt(value, stop);
    }

    // Negation wraps in 32 bits: "-2147483649" reads as 2147483647, though out of range.
    const std::uint32_t bits = negative ? 0u - value : value;
    if (!hex) {
        const std::uint32_t largest =
            static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) +
            (negative ? 1u : 0u);
        if (value > largest) {
            return failAt(bits, n);
        }
    }
    return {AsSigned(bits), 0};
}

std::int32_t ParseNumber(std::string_view text) {
    return ReadNumber(text).value;
}

std::string ComposeColorLiteral(int blue, int green, int red) {
    const auto inByte = [](int channel) { return channel >= 0 && channel <= 0xFF; };
    if (!(inByte(blue) && inByte(green) && inByte(red))) {
        return "$00" + FormatHex(blue, 2) + FormatHex(green, 2) + FormatHex(red, 2);
    }
    std::string literal = "$00BBGGRR";
    std::size_t position = 3;
    for (const int channel : {blue, green, red}) {
        const auto byte = static_cast<unsigned>(channel);
        literal[position++] = kHexDigits[byte >> 4];
        literal[position++] = kHexDigits[byte & 0xFu];
    }
    return literal;
}

ColorChannels SplitColorValue(std::int32_t value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    return {static_cast<int>((bits >> 16) & 0xFFu), static_cast<int>((bits >> 8) & 0xFFu),
            static_cast<int>(bits & 0xFFu)};
}

}  // namespace tavolix
