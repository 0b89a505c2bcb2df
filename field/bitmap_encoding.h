#pragma once

#include <cstdint>
#include <vector>

#include "field/field_image.h"

namespace tavolix {

// File header (14 bytes) and information header (40 bytes); no colour table follows.
inline constexpr std::size_t kBitmapHeadersSize = 54;

// The whole BMP file for the image in memory: 32 bits per pixel, rows bottom-up, black as
// 00 00 00 00 and white as FF FF FF 00.
std::vector<std::uint8_t> EncodeBitmap(const FieldImage& image);

}  // namespace tavolix
