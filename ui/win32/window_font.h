#pragma once

// The window's font: the layout's face and height at the display's DPI.

#include <windows.h>

#include "ui/win32/handles.h"

namespace tavolix::win32 {

// Asked for with the Cyrillic character set, not the system's: the captions are Russian on a
// Windows of any language. The font mapper then takes the face's Cyrillic variant, or where the
// system has none, the nearest font that has Cyrillic; on a Russian Windows both are the same.
[[nodiscard]] FontHandle CreateWindowFont(UINT dpi);

}  // namespace tavolix::win32
