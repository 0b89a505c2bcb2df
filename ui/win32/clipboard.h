#pragma once

// The clipboard's text, CF_UNICODETEXT, as the literal box's paste and the swatch's copies use it.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace tavolix::win32 {

// The text on the clipboard; none when there is none or the clipboard is held by another program.
[[nodiscard]] std::optional<std::wstring> ClipboardText(HWND window);

// Puts the text on the clipboard in place of what was there, owned by `window`; false when the
// clipboard could not be had.
bool PutTextOnClipboard(HWND window, std::wstring_view text);

}  // namespace tavolix::win32
