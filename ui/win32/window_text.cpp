/*
 * Reads and writes window text, converting between UTF-16 and UTF-8.
 */
#include "ui/win32/window_text.h"

#include "text/utf16.h"

namespace tavolix::win32 {

std::wstring WideWindowText(HWND window) {
    // The extra element holds the terminator: for "abc" the buffer has 4, the call returns 3, and
    // the resize drops the rest.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::string WindowTextUtf8(HWND window) {
    return Utf8FromWide(WideWindowText(window));
}

void SetWindowTextUtf8(HWND window, std::string_view text) {
    SetWindowTextW(window, WideFromUtf8(text).c_str());
}

}  // namespace tavolix::win32
