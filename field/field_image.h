#pragma once

// A square raster of black and white pixels, origin at the top left, x to the right and y
// downward. One byte per pixel keeps rows compact and lets the file writer expand them directly.

#include <cstdint>
#include <span>
#include <vector>

namespace tavolix {

enum class Pixel : std::uint8_t { kBlack = 0x00, kWhite = 0xFF };

class FieldImage {
  public:
    // A new image is white all over. Throws std::invalid_argument when side < 1.
    explicit FieldImage(int side);

    [[nodiscard]] int Width() const { return side_; }
    [[nodiscard]] int Height() const { return side_; }

    // Throws std::out_of_range for a row outside the image.
    [[nodiscard]] std::span<const Pixel> Row(int y) const;

    // One-pixel black lines over the half-open range [begin, end): a pen moved to a point covers
    // where it starts and stops short of where it ends. Parts outside the image are clipped away.
    void DrawHorizontalLine(int y, int xBegin, int xEnd);
    void DrawVerticalLine(int x, int yBegin, int yEnd);

  private:
    [[nodiscard]] std::size_t IndexOf(int x, int y) const;

    int side_;
    std::vector<Pixel> pixels_;
};

}  // namespace tavolix
