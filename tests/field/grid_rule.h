#pragma once

namespace tavolix::testing {

// The finished grid written as a rule rather than as lines drawn: black exactly where a line
// lies, every line stopping one pixel short of the side length L.
inline bool GridPixelIsBlack(int cellSize, int cellsPerSide, int x, int y) {
    const int pitch = cellSize + 1;
    const int side = cellsPerSide * pitch;
    return (x % pitch == 0 && y < side) || (y % pitch == 0 && x < side);
}

}  // namespace tavolix::testing
