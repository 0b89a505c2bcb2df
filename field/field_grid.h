#pragma once

// The empty square field: equal cells of cellSize × cellSize white pixels separated by one-pixel
// black lines, the outer lines included.

#include "field/field_image.h"

namespace tavolix {

// Largest image side the grid is drawn for: it keeps the bitmap's byte sizes within 32 bits.
inline constexpr int kMaxFieldImageSide = 32767;

// 11 when the border goes on one side only (whatever drawBorders says), 12 for borders on both
// sides, 10 without borders.
int CellsPerSide(bool drawBorders, bool oneSideBorder);

// An image of L + 1 pixels a side, L = cellsPerSide × (cellSize + 1), with a line every
// cellSize + 1 pixels. Each line stops short of L, so the bottom-right pixel (L, L) stays white.
// Throws std::invalid_argument for a negative argument or a side above kMaxFieldImageSide.
FieldImage DrawFieldGrid(int cellSize, int cellsPerSide);

}  // namespace tavolix
