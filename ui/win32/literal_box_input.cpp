#include "ui/win32/literal_box_input.h"

#include <algorithm>
#include <optional>
#include <string>

#include "ui/core/one_line_text.h"
#include "ui/win32/clipboard.h"

namespace tavolix::win32 {
namespace {

// The literal of a web colour, or none for any other text.
std::optional<std::wstring> WebColorLiteral(std::wstring_view text) {
    const auto pasted = PastedWebColor(std::u16string(text.begin(), text.end()));
    if (!pasted) {
        return std::nullopt;
    }
    return std::wstring(pasted->text.begin(), pasted->text.end());
}

// EM_REPLACESEL with wParam TRUE: the box can undo it in one step, and puts the caret after it.
void ReplaceSelection(HWND box, const std::wstring& text) {
    SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace

bool PasteWebColor(HWND box) {
    const std::optional<std::wstring> clipboard = ClipboardText(box);
    if (!clipboard) {
        return false;
    }
    const std::optional<std::wstring> literal = WebColorLiteral(*clipboard);
    if (!literal) {
        return false;
    }
    SendMessageW(box, EM_SETSEL, 0, -1);
    ReplaceSelection(box, *literal);
    return true;
}

void DropText(HWND box, POINT point, std::wstring_view text) {
    if (const std::optional<std::wstring> literal = WebColorLiteral(text)) {
        SendMessageW(box, EM_SETSEL, 0, -1);
        ReplaceSelection(box, *literal);
        return;
    }
    // The character nearest the point. The box's sunken edge takes drops too but lies outside
    // its client area, where EM_CHARFROMPOS would answer 65535: such a point counts as the
    // client area's nearest.
    RECT client;
    GetClientRect(box, &client);
    point.x = std::clamp<LONG>(point.x, 0, std::max<LONG>(client.right - 1, 0));
    point.y = std::clamp<LONG>(point.y, 0, std::max<LONG>(client.bottom - 1, 0));
    const LRESULT nearest = SendMessageW(box, EM_CHARFROMPOS, 0, MAKELPARAM(point.x, point.y));
    const WPARAM at = LOWORD(nearest);
    SendMessageW(box, EM_SETSEL, at, static_cast<LPARAM>(at));
    // A one-line box keeps what comes before the first line break, as its paste does.
    ReplaceSelection(box, std::wstring(text.substr(0, text.find_first_of(L"\r\n"))));
}

}  // namespace tavolix::win32
