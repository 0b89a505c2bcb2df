#pragma once

#include <span>

#include <QFont>

class QWidget;

namespace tavolix {

// A sans serif 11 pixels high, of narrow metrics: the window was laid out for "MS Sans Serif",
// and the fallbacks carry full Cyrillic at widths that keep every caption inside its control.
[[nodiscard]] QFont WindowFont();

// `font` where each of the captioned controls (labels, check boxes, push buttons) holds its
// caption whole in it; else `font` made smaller, a pixel at a time, until every caption fits
// or the font is two thirds of its height. A machine without the narrow faces draws the window
// in a wider one (DejaVu Sans alone on a minimal system), while the boxes keep their sizes.
[[nodiscard]] QFont FontFittingCaptions(QFont font, std::span<const QWidget* const> controls);

}  // namespace tavolix
