#pragma once

// The grid button's OK glyph (ui/core/ok_glyph.h) in an image list, at the size the display
// needs.

#include "ui/win32/handles.h"

namespace tavolix::win32 {

// An image list with one side × side image, 32 bits with alpha, for BCM_SETIMAGELIST.
[[nodiscard]] ImageListHandle CreateOkGlyph(int side);

}  // namespace tavolix::win32
