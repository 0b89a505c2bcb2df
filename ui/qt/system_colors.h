#pragma once

#include <cstdint>

#include <QColor>
#include <QPalette>

namespace tavolix {

// How a colour value ($FFBBGGRR, red in the low byte) is painted, by the rule of
// ui/core/swatch_color.h.
//
// A value with the top bit set names a system colour by its low byte, numbered as Windows numbers
// them (COLOR_WINDOW = 5 is a window's background, COLOR_BTNFACE = 15 a button's face, ...); it
// is taken from the palette given. A number no system colour has paints black, as GetSysColor
// answers for it on Windows. Any other flag byte is dropped: the low three bytes are red, green
// and blue.
[[nodiscard]] QColor ColorFromValue(std::int32_t value, const QPalette& palette);

}  // namespace tavolix
