#pragma once

// Windows tests: the spin field's up-down, the one window of its class the main window has.

#include <windows.h>

#include <commctrl.h>

namespace tavolix::testing {

[[nodiscard]] inline HWND UpDownOf(HWND form) {
    return FindWindowExW(form, nullptr, UPDOWN_CLASSW, nullptr);
}

}  // namespace tavolix::testing
