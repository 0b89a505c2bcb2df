#include "ui/core/descriptions.h"

#include "field/field_image_file.h"
#include "ui/core/color_copy.h"
#include "ui/core/readable_text.h"

namespace tavolix {

std::string SwatchDescription(RgbColor painted) {
    return "Цвет образца в веб-записи: " + TextsOfShownColor(painted).web;
}

std::string GridButtonDescription(std::string_view imagePath) {
    std::string text = "Записывает сетку в файл:\n";
    text += ReadableText(imagePath);
    return text;
}

std::string TooltipDescription(Tooltip tooltip) {
    switch (tooltip) {
        case Tooltip::kColorLiteral:
            return std::string(kColorLiteralDescription);
        case Tooltip::kDecimalValue:
            return std::string(kDecimalValueDescription);
        case Tooltip::kImagePath:
            return GridButtonDescription(FieldImagePath());
        case Tooltip::kNone:
        case Tooltip::kSwatchColor:
            break;
    }
    return {};
}

}  // namespace tavolix
