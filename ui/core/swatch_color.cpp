#include "ui/core/swatch_color.h"

#include "color/color_conversions.h"

namespace tavolix {

std::optional<int> SystemColorNumber(std::int32_t value) {
    if (value >= 0) {
        return std::nullopt;
    }
    const int number = SplitColorValue(value).red;
    if (number >= kSystemColorCount || number == 25) {
        return std::nullopt;
    }
    return number;
}

RgbColor PlainColor(std::int32_t value) {
    if (value < 0) {
        return {0, 0, 0};
    }
    const ColorChannels channels = SplitColorValue(value);
    return {channels.red, channels.green, channels.blue};
}

}  // namespace tavolix
