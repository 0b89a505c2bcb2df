#include "ui/core/one_line_text.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "color/color_conversions.h"
#include "ui/core/swatch_color.h"

namespace tavolix {

std::optional<OneLineText> CutAtLineBreak(std::u16string_view text, std::size_t caret) {
    const std::size_t lineBreak = text.find_first_of(u"\r\n");
    if (lineBreak == std::u16string_view::npos) {
        return std::nullopt;
    }
    // A one-line box never holds a line break of its own, so every one lies in the insertion,
    // before the caret; the rest of the inserted text goes with it.
    std::u16string kept(text.substr(0, lineBreak));
    if (lineBreak < caret) {
        kept += text.substr(std::min(caret, text.size()));
    }
    return OneLineText{std::move(kept), std::min(caret, lineBreak)};
}

namespace {

constexpr std::u16string_view kBlanks = u" \t\r\n";

std::u16string_view TrimBlanks(std::u16string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::u16string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::optional<int> HexDigit(char16_t character) {
    if (character >= u'0' && character <= u'9') {
        return character - u'0';
    }
    if (character >= u'A' && character <= u'F') {
        return character - u'A' + 10;
    }
    if (character >= u'a' && character <= u'f') {
        return character - u'a' + 10;
    }
    return std::nullopt;
}

// #RRGGBB, or #RGB whose every digit stands for itself twice.
std::optional<RgbColor> HashColor(std::u16string_view text) {
    if (text.empty() || text.front() != u'#' || (text.size() != 4 && text.size() != 7)) {
        return std::nullopt;
    }
    std::array<int, 6> digits{};
    const std::u16string_view given = text.substr(1);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const std::size_t from = given.size() == 3 ? i / 2 : i;
        const std::optional<int> digit = HexDigit(given[from]);
        if (!digit) {
            return std::nullopt;
        }
        digits.at(i) = *digit;
    }
    return RgbColor{digits[0] * 16 + digits[1], digits[2] * 16 + digits[3],
                    digits[4] * 16 + digits[5]};
}

// A whole number 0-255 with blanks around it, as one argument of rgb() is written.
std::optional<int> Channel(std::u16string_view text) {
    const std::u16string_view number = TrimBlanks(text);
    if (number.empty()) {
        return std::nullopt;
    }
    int value = 0;
    for (const char16_t character : number) {
        if (character < u'0' || character > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (character - u'0');
        if (value > 255) {
            return std::nullopt;
        }
    }
    return value;
}

// rgb(R, G, B) as CSS writes it: "rgb" in any case, no blank before the parenthesis.
std::optional<RgbColor> RgbFunction(std::u16string_view text) {
    constexpr std::u16string_view kOpen = u"rgb(";
    if (text.size() <= kOpen.size() || text.back() != u')') {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < kOpen.size(); ++i) {
        const bool upper = text[i] >= u'A' && text[i] <= u'Z';
        if ((upper ? static_cast<char16_t>(text[i] + (u'a' - u'A')) : text[i]) != kOpen[i]) {
            return std::nullopt;
        }
    }
    std::u16string_view arguments = text.substr(kOpen.size(), text.size() - kOpen.size() - 1);
    std::array<int, 3> channels{};
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const std::size_t comma = arguments.find(u',');
        const bool last = i + 1 == channels.size();
        if (last != (comma == std::u16string_view::npos)) {
            return std::nullopt;
        }
        const std::optional<int> channel = Channel(arguments.substr(0, comma));
        if (!channel) {
            return std::nullopt;
        }
        channels.at(i) = *channel;
        arguments = last ? std::u16string_view() : arguments.substr(comma + 1);
    }
    return RgbColor{channels[0], channels[1], channels[2]};
}

}  // namespace

std::optional<OneLineText> PastedWebColor(std::u16string_view pasted) {
    const std::u16string_view colour = TrimBlanks(pasted);
    std::optional<RgbColor> color = HashColor(colour);
    if (!color) {
        color = RgbFunction(colour);
    }
    if (!color) {
        return std::nullopt;
    }
    const std::string literal = ComposeColorLiteral(color->blue, color->green, color->red);
    std::u16string text(literal.begin(), literal.end());
    const std::size_t caret = text.size();
    return OneLineText{std::move(text), caret};
}

}  // namespace tavolix
