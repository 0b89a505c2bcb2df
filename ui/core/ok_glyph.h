#pragma once

// The OK glyph of the grid button (kForm1GlyphButton): a green check mark, one stroke with round
// caps and joins through three points, given on a grid as wide as the glyph at 96 dpi. Each
// front end draws it at the size its display needs.

#include <array>

#include "ui/core/swatch_color.h"

namespace tavolix {

struct GlyphPoint {
    double x;
    double y;
};

// The glyph's side at 96 dpi, and the grid its points are given on.
inline constexpr int kOkGlyphSide = 16;
// A short stroke down to the right, a long one up to the right.
inline constexpr std::array<GlyphPoint, 3> kOkGlyphStroke = {
    {{2.5, 8.5}, {6.0, 12.0}, {13.5, 3.5}}};
inline constexpr double kOkGlyphStrokeWidth = 2.6;
inline constexpr RgbColor kOkGlyphColor{0x1E, 0x8C, 0x1E};

}  // namespace tavolix
