#pragma once

#include <exception>
#include <utility>

#include "ui/qt/error_box.h"

namespace tavolix {

// Wraps a handler for a connection. Exceptions must not unwind through Qt's event dispatch, so
// they end here, where a signal enters our code, and the user sees the message in an error box;
// the window carries on.
template <typename Handler>
auto Guarded(QWidget* owner, Handler handler) {
    return [owner, handler = std::move(handler)]() {
        try {
            handler();
        } catch (const std::exception& error) {
            ShowErrorBox(owner, error.what());
        }
    };
}

}  // namespace tavolix
