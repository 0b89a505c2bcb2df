#pragma once

// Pixels at the display's DPI: the layout is given at 96 dots per inch and scaled.

#include <windows.h>

namespace tavolix::win32 {

inline constexpr int kDesignDpi = USER_DEFAULT_SCREEN_DPI;  // 96

// The DPI the window is shown at (the system's on Windows before 10).
[[nodiscard]] UINT WindowDpi(HWND window);

[[nodiscard]] inline int Scale(int designPixels, UINT dpi) {
    return MulDiv(designPixels, static_cast<int>(dpi), kDesignDpi);
}

// Room a check box takes before its caption: the box and the gap after it.
[[nodiscard]] int CheckBoxMarkWidth(UINT dpi);

// The outer rectangle of a window whose client area is `client`, at the given DPI.
[[nodiscard]] RECT OuterRectForClient(RECT client, DWORD style, DWORD exStyle, UINT dpi);

}  // namespace tavolix::win32
