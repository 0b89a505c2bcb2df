#include "ui/core/descriptions.h"

#include "color/color_conversions.h"

namespace tavolix {

std::string SwatchDescription(RgbColor painted) {
    const int web = (painted.red << 16) | (painted.green << 8) | painted.blue;
    return "Цвет образца в веб-записи: #" + FormatHex(web, 6);
}

std::string GridButtonDescription(std::string_view imagePath) {
    std::string text = "Записывает сетку в файл:\n";
    text += imagePath;
    return text;
}

}  // namespace tavolix
