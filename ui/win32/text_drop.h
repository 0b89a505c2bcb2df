#pragma once

// Texts dragged from any program and dropped onto a window, through OLE's drag and drop: the
// window is a drop target while a TextDropTarget for it lives. OLE is started on the window's
// thread when the first target is made and stays for the process's life; ole32 is loaded then,
// from the system folder alone.

#include <windows.h>

#include <functional>
#include <string_view>

#include "ui/win32/handles.h"

namespace tavolix::win32 {

class TextDropTarget {
  public:
    // Is given each dropped text (CF_UNICODETEXT, else CF_TEXT in the system's code page) with
    // the point it fell on, in the window's client coordinates.
    using Receiver = std::function<void(POINT point, std::wstring_view text)>;

    // Makes `window` a drop target for texts. Where OLE cannot start or the window cannot be
    // registered, it takes no drops, as the system's own text boxes take none.
    TextDropTarget(HWND window, Receiver receiver);
    TextDropTarget(const TextDropTarget&) = delete;
    TextDropTarget& operator=(const TextDropTarget&) = delete;
    // Ends the registration; must run while the window still exists (WM_DESTROY at the latest).
    ~TextDropTarget();

    // Whether the window takes drops.
    [[nodiscard]] bool Registered() const { return target_ != nullptr; }

  private:
    class Target;

    HWND window_;
    ComReference<Target> target_;  // null where the window takes no drops
};

}  // namespace tavolix::win32
