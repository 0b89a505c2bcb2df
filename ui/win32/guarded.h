#pragma once

// Where the system calls into the window's code: its window procedures and subclasses. An
// exception must not unwind through the system's code that called them (DispatchMessageW,
// SendMessageW), which is not made for one: on 64-bit Windows it may be swallowed there, or end
// the process. So every such procedure hands its work to Guarded, the one place the window's
// exceptions end, as they end in ui/qt/guarded.h where Qt calls in.

#include <windows.h>

#include <exception>

#include "ui/win32/error_box.h"

namespace tavolix::win32 {

// Runs a procedure's handling of a message to `window`. An error it throws goes to the user in
// the error box of the window's top-level window, as any handler's does, the window carries on,
// and the message counts as handled (0). A paint that failed leaves nothing to paint, or the
// window would ask again at once, behind the box. Anything else thrown, the box's own failure
// included, ends the program here rather than crossing the system's code.
template <typename Handling>
LRESULT Guarded(HWND window, UINT message, Handling handling) noexcept {
    try {
        return handling();
    } catch (const std::exception& error) {
        if (message == WM_PAINT) {
            ValidateRect(window, nullptr);
        }
        ShowErrorBox(GetAncestor(window, GA_ROOT), error.what());
        return 0;
    }
}

}  // namespace tavolix::win32
