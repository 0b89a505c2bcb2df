#include "field/field_grid.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace tavolix {

int CellsPerSide(bool drawBorders, bool oneSideBorder) {
    if (oneSideBorder) {
        return 11;
    }
    return drawBorders ? 12 : 10;
}

namespace {

int SideLength(int cellSize, int cellsPerSide) {
    if (cellSize < 0 || cellsPerSide < 0) {
        throw std::invalid_argument("Cannot draw a field of " + std::to_string(cellsPerSide) +
                                    " cells of " + std::to_string(cellSize) + " pixels");
    }
    const std::int64_t side = std::int64_t{cellsPerSide} * (std::int64_t{cellSize} + 1);
    if (side + 1 > kMaxFieldImageSide) {
        throw std::invalid_argument("A field of " + std::to_string(cellsPerSide) + " cells of " +
                                    std::to_string(cellSize) + " pixels is too large to draw");
    }
    return static_cast<int>(side);
}

}  // namespace

FieldImage DrawFieldGrid(int cellSize, int cellsPerSide) {
    const int side = SideLength(cellSize, cellsPerSide);
    const int pitch = cellSize + 1;
    FieldImage image(side + 1);
    for (int i = 0; i <= cellsPerSide; ++i) {
        const int p = i * pitch;
        image.DrawVerticalLine(p, 0, side);
        image.DrawHorizontalLine(p, 0, side);
    }
    return image;
}

}  // namespace tavolix
