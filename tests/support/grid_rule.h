#pragma once

// The grid image the window must write, as rules of the tests' own rather than the product's
// functions: its side for what the window shows, and where its lines lie.

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace tavolix::testing {

// The cell size the grid command reads from the cell-size field's text: a whole decimal number
// of 32 bits, an optional sign before it, brought within 10-35 (the field's bounds, which a focus
// loss brings it to before the command runs); any other text reads as 10, a number too large for
// 32 bits too. The field takes digits, signs and the decimal separator alone, so no other way of
// writing a number reaches it.
inline int GridCellSize(std::string_view text) {
    constexpr int kMin = 10;
    constexpr int kMax = 35;
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) {
        return kMin;
    }
    const std::int64_t largest = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
    std::int64_t value = 0;
    for (const char digit : text) {
        value = value * 10 + (digit - '0');
        if (value > largest) {
            return kMin;
        }
    }
    return static_cast<int>(std::clamp<std::int64_t>(negative ? -value : value, kMin, kMax));
}

// The side in pixels of the image the grid command writes: cells of the cell size with a line
// of one pixel before each and one closing the last, 10 a side, 12 with borders and 11 with the
// border on one side only (whether borders are drawn or not).
inline int GridImageSide(std::string_view cellSizeText, bool drawBorders, bool oneSideBorder) {
    const int cellsPerSide = oneSideBorder ? 11 : drawBorders ? 12 : 10;
    return cellsPerSide * (GridCellSize(cellSizeText) + 1) + 1;
}

// The finished grid written as a rule rather than as lines drawn: black exactly where a line
// lies, every line stopping one pixel short of the side length L.
inline bool GridPixelIsBlack(int cellSize, int cellsPerSide, int x, int y) {
    const int pitch = cellSize + 1;
    const int side = cellsPerSide * pitch;
    return (x % pitch == 0 && y < side) || (y % pitch == 0 && x < side);
}

}  // namespace tavolix::testing
