#include "ui/win32/clipboard.h"

#include <algorithm>
#include <climits>
#include <string>

#include "ui/win32/handles.h"

namespace tavolix::win32 {
namespace {

// The clipboard opened for this thread for a scope, closed again at its end: other programs can
// use it only once it is closed.
class OpenedClipboard {
  public:
    explicit OpenedClipboard(HWND window) : open_(OpenClipboard(window) != FALSE) {}
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    ~OpenedClipboard() {
        if (open_) {
            CloseClipboard();
        }
    }
    [[nodiscard]] bool Open() const { return open_; }

  private:
    bool open_;
};

// The characters of a block up to their terminating null, never past the block; none when the
// block cannot be locked.
template <typename Character>
std::optional<std::basic_string<Character>> CharactersInGlobalMemory(HGLOBAL memory) {
    if (memory == nullptr) {
        return std::nullopt;
    }
    const auto* text = static_cast<const Character*>(GlobalLock(memory));
    if (text == nullptr) {
        return std::nullopt;
    }
    const std::size_t room = GlobalSize(memory) / sizeof(Character);
    std::basic_string<Character> copy(text, std::find(text, text + room, Character{}));
    GlobalUnlock(memory);
    return copy;
}

std::wstring FromSystemCodePage(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return {};
    }
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(length, 0)), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), length);
    return wide;
}

}  // namespace

std::optional<std::wstring> TextInGlobalMemory(HGLOBAL memory, UINT format) {
    if (format == CF_TEXT) {
        const std::optional<std::string> bytes = CharactersInGlobalMemory<char>(memory);
        return bytes ? std::optional(FromSystemCodePage(*bytes)) : std::nullopt;
    }
    return CharactersInGlobalMemory<wchar_t>(memory);
}

std::optional<std::wstring> ClipboardText(HWND window) {
    const OpenedClipboard clipboard(window);
    if (!clipboard.Open()) {
        return std::nullopt;
    }
    // The handle stays the clipboard's: read and unlocked here, never freed.
    return TextInGlobalMemory(GetClipboardData(CF_UNICODETEXT), CF_UNICODETEXT);
}

bool PutTextOnClipboard(HWND window, std::wstring_view text) {
    // EmptyClipboard makes the window that opened the clipboard its owner; with no window
    // SetClipboardData would fail.
    const OpenedClipboard clipboard(window);
    if (!clipboard.Open() || EmptyClipboard() == FALSE) {
        return false;
    }
    // The clipboard takes only movable global memory, with the text's terminating null.
    GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t)));
    if (!memory) {
        return false;
    }
    auto* copy = static_cast<wchar_t*>(GlobalLock(memory.get()));
    if (copy == nullptr) {
        return false;
    }
    std::ranges::copy(text, copy);
    copy[text.size()] = L'\0';
    // Unlocked before the clipboard has it.
    GlobalUnlock(memory.get());
    if (SetClipboardData(CF_UNICODETEXT, memory.get()) == nullptr) {
        return false;  // still ours: freed on return
    }
    // The system owns the memory once SetClipboardData succeeded: it must not be freed here.
    static_cast<void>(memory.release());
    return true;
}

}  // namespace tavolix::win32
