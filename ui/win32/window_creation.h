#pragma once

// The system calls that make the window's parts, checked: a refusal throws std::runtime_error
// naming the part and the system's error, so that the program stops at its start and says why
// rather than showing a window without it.

#include <windows.h>

#include <commctrl.h>

#include <string_view>

#include "ui/win32/handles.h"

namespace tavolix::win32 {

// Registers a window class of the program's own. Once registered it stays for the process's
// life: a later window of the class finds it there.
void RegisterWindowClass(const WNDCLASSEXW& windowClass);

// Returns the window CreateWindowExW just made, given as `made`; where it made none, throws the
// system's error for what was to be made: `what`, with `name` after it ("The control",
// "Label1"). Called right after the call, before anything else may set the thread's last error.
HWND MadeWindow(HWND made, std::string_view what, std::string_view name = {});

// Installs a subclass on `window`, named `what` in the error should the system refuse it.
[[nodiscard]] WindowSubclass InstallSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id,
                                             DWORD_PTR data, std::string_view what);

}  // namespace tavolix::win32
