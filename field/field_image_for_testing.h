#pragma once

// What tests of FieldImage reach beyond its contract.

#include "field/field_image.h"

namespace tavolix {

// Whether the pixel is black. Throws std::out_of_range for a point outside the image.
[[nodiscard]] bool IsBlack(const FieldImage& image, int x, int y);

}  // namespace tavolix
