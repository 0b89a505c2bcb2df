#pragma once

// A window's text as the program keeps it, UTF-8, while the window holds UTF-16.

#include <windows.h>

#include <string>
#include <string_view>

namespace tavolix::win32 {

[[nodiscard]] std::wstring WideWindowText(HWND window);
[[nodiscard]] std::string WindowTextUtf8(HWND window);
void SetWindowTextUtf8(HWND window, std::string_view text);

}  // namespace tavolix::win32
