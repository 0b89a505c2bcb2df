#include "ui/core/color_copy.h"

#include <utility>

#include "color/color_conversions.h"

namespace tavolix {

ShownColorTexts TextsOfShownColor(RgbColor shown) {
    // Appended rather than "#" + ...: GCC 12 at -O3 warns falsely of an overlap in the latter.
    std::string web = "#";
    web += FormatHex((shown.red << 16) | (shown.green << 8) | shown.blue, 6);
    return {ComposeColorLiteral(shown.blue, shown.green, shown.red), std::move(web)};
}

std::string CopiedText(ColorNotation notation, RgbColor shown) {
    ShownColorTexts texts = TextsOfShownColor(shown);
    return notation == ColorNotation::kLiteral ? std::move(texts.literal) : std::move(texts.web);
}

}  // namespace tavolix
