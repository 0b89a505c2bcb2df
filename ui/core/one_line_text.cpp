#include "ui/core/one_line_text.h"

#include <algorithm>
#include <utility>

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

}  // namespace tavolix
