#pragma once

// The application's error boxes on Windows.

#include <windows.h>

#include <string_view>

namespace tavolix::win32 {

// The error box of a window: critical, titled with the application title, showing the message
// (UTF-8) as given; modal to `owner`. Returns when the user has closed it.
void ShowErrorBox(HWND owner, std::string_view message);

// The same box when the program cannot start, owned by no window and titled kStartFailureTitle
// (ui/core/form1_layout.h).
void ShowStartFailureBox(std::string_view message);

}  // namespace tavolix::win32
