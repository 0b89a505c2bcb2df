#include "ui/win32/native_controls.h"

#include <commctrl.h>

#include "ui/win32/window_text.h"

namespace tavolix::win32 {

void NativeCaption::SetCaption(std::string_view text) {
    SetWindowTextUtf8(window_, text);
}

std::string NativeText::Text() const {
    return WindowTextUtf8(window_);
}

void NativeText::SetText(std::string_view text) {
    SetWindowTextUtf8(window_, text);
}

bool NativeCheck::Checked() const {
    return SendMessageW(window_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

int NativeSpin::Value() const {
    return SpinFieldValue(WindowTextUtf8(edit_), range_);
}

int NativeTrackBar::Position() const {
    return static_cast<int>(SendMessageW(window_, TBM_GETPOS, 0, 0));
}

void NativeTrackBar::ShowPosition(int position) {
    SendMessageW(window_, TBM_SETPOS, TRUE, position);
}

}  // namespace tavolix::win32
