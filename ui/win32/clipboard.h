#pragma once

// The clipboard's text, CF_UNICODETEXT, as the literal box's paste and the swatch's copies use it,
// and the text of the global memory in which the clipboard and drag and drop hand text over.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace tavolix::win32 {

// The text in a block of global memory as the clipboard and drag and drop hand it over: UTF-16
// for CF_UNICODETEXT, the system's code page for CF_TEXT; up to its terminating null and never
// past the block; none when the block cannot be locked. The block stays its owner's.
[[nodiscard]] std::optional<std::wstring> TextInGlobalMemory(HGLOBAL memory, UINT format);

// The text on the clipboard; none when there is none or the clipboard is held by another program.
[[nodiscard]] std::optional<std::wstring> ClipboardText(HWND window);

// Puts the text on the clipboard in place of what was there, owned by `window`; false when the
// clipboard could not be had.
bool PutTextOnClipboard(HWND window, std::wstring_view text);

}  // namespace tavolix::win32
