#pragma once

// The swatch's menu of copies: the colour it shows, put on the clipboard in either notation. The
// same entries in both editions, opened by a right click on the swatch or, since the swatch is no
// focus stop, by Ctrl+Shift+C in either text box; screen readers speak each entry by its caption.
// UTF-8.

#include <array>
#include <string>
#include <string_view>

#include "ui/core/swatch_color.h"

namespace tavolix {

enum class ColorNotation {
    kLiteral,  // $00BBGGRR, red in the low byte
    kWeb,      // #RRGGBB
};

struct ColorCopyEntry {
    ColorNotation notation;
    std::string_view caption;
};

// In the order the menu shows them.
inline constexpr std::array kColorCopyMenu = {
    ColorCopyEntry{ColorNotation::kLiteral, "Копировать как $00BBGGRR"},
    ColorCopyEntry{ColorNotation::kWeb, "Копировать как #RRGGBB"},
};

// The letter that opens the menu from a text box while Ctrl and Shift are held.
inline constexpr char kColorCopyMenuKey = 'C';

// A shown colour in both notations, upper-case hexadecimal: "$000080FF" and "#FF8000".
struct ShownColorTexts {
    std::string literal;
    std::string web;
};
[[nodiscard]] ShownColorTexts TextsOfShownColor(RgbColor shown);

// What an entry of the menu puts on the clipboard for the colour shown.
[[nodiscard]] std::string CopiedText(ColorNotation notation, RgbColor shown);

}  // namespace tavolix
