#include "ui/core/color_copy.h"

#include <utility>

#include "color/color_conversions.h"

namespace tavolix {

ShownColorTexts TextsOfShownColor(RgbColor shown) {
    const int web = (shown.red << 16) | (shown.green << 8) | shown.blue;
    return {ComposeColorLiteral(shown.blue, shown.green, shown.red), "#" + FormatHex(web, 6)};
}

std::string CopiedText(ColorNotation notation, RgbColor shown) {
    ShownColorTexts texts = TextsOfShownColor(shown);
    return notation == ColorNotation::kLiteral ? std::move(texts.literal) : std::move(texts.web);
}

}  // namespace tavolix
