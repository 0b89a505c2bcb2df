#pragma once

// Windows tests: delivers what the controls posted to themselves or to their window, as the
// program's message loop would.

#include <windows.h>

namespace tavolix::testing {

inline void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace tavolix::testing
