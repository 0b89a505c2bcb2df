#include "field/field_image.h"

#include "field/field_image_for_testing.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tavolix {

FieldImage::FieldImage(int side) : side_(side) {
    if (side < 1) {
        throw std::invalid_argument("FieldImage side must be positive, got " +
                                    std::to_string(side));
    }
    const auto length = static_cast<std::size_t>(side);
    pixels_.assign(length * length, Pixel::kWhite);
}

std::size_t FieldImage::IndexOf(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(side_) +
           static_cast<std::size_t>(x);
}

std::span<const Pixel> FieldImage::Row(int y) const {
    if (y < 0 || y >= side_) {
        throw std::out_of_range("Row " + std::to_string(y) + " lies outside a " +
                                std::to_string(side_) + "-pixel image");
    }
    return std::span<const Pixel>(pixels_).subspan(IndexOf(0, y), static_cast<std::size_t>(side_));
}

void FieldImage::DrawHorizontalLine(int y, int xBegin, int xEnd) {
    if (y < 0 || y >= side_) {
        return;
    }
    for (int x = std::max(xBegin, 0); x < std::min(xEnd, side_); ++x) {
        pixels_[IndexOf(x, y)] = Pixel::kBlack;
    }
}

void FieldImage::DrawVerticalLine(int x, int yBegin, int yEnd) {
    if (x < 0 || x >= side_) {
        return;
    }
    for (int y = std::max(yBegin, 0); y < std::min(yEnd, side_); ++y) {
        pixels_[IndexOf(x, y)] = Pixel::kBlack;
    }
}

bool IsBlack(const FieldImage& image, int x, int y) {
    const std::span<const Pixel> row = image.Row(y);
    if (x < 0 || x >= image.Width()) {
        throw std::out_of_range("Pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") lies outside a " + std::to_string(image.Width()) +
                                "-pixel image");
    }
    return row[static_cast<std::size_t>(x)] == Pixel::kBlack;
}

}  // namespace tavolix
