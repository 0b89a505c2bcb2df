#pragma once

// What a one-line text box keeps of an insertion that holds a line break, whatever toolkit draws
// the box. Text and positions are UTF-16, as both toolkits' text boxes hold them.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavolix {

struct OneLineText {
    std::u16string text;
    std::size_t caret;
};

// The box's text after an insertion (a paste, a drop) that ends at `caret`: the inserted text up
// to its first line break (CR or LF), then what stood after the caret; the caret at the cut. A
// text with no line break needs nothing.
[[nodiscard]] std::optional<OneLineText> CutAtLineBreak(std::u16string_view text,
                                                        std::size_t caret);

// The literal box's text after a paste or drop whose whole text is a web colour, blanks (spaces,
// tabs, line breaks) around it aside: #RRGGBB, #RGB (each digit twice) or rgb(R, G, B) with whole
// numbers 0-255 and blanks around each. The same colour as a literal, "$00BBGGRR" in upper case,
// the caret at its end, replaces the box's whole text. Any other text needs nothing: it goes in
// as it is.
[[nodiscard]] std::optional<OneLineText> PastedWebColor(std::u16string_view pasted);

}  // namespace tavolix
