#include "ui/win32/form1_tooltips.h"

#include <commctrl.h>

#include <climits>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "text/utf16.h"
#include "ui/core/descriptions.h"
#include "ui/win32/pointer_integer.h"
#include "ui/win32/window_creation.h"

namespace tavolix::win32 {

std::string TooltipToShow(Tooltip tooltip, const Swatch* swatch) {
    if (tooltip == Tooltip::kSwatchColor) {
        if (swatch == nullptr) {
            return {};
        }
        const COLORREF color = SwatchColor(swatch->BrushColor());
        return SwatchDescription({GetRValue(color), GetGValue(color), GetBValue(color)});
    }
    try {
        return TooltipDescription(tooltip);
    } catch (const std::exception& error) {
        // The image's path cannot be told: say why instead.
        return error.what();
    }
}

Form1Tooltips::Form1Tooltips(HINSTANCE instance, const Form1ChildWindows& controls, TextOf textOf)
    : window_(MadeWindow(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                         WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                         controls.Form(), nullptr, instance, nullptr),
                         "The tooltip window")),
      textOf_(std::move(textOf)) {
    // Lines break only where a text breaks them.
    SendMessageW(window_, TTM_SETMAXTIPWIDTH, 0, SHRT_MAX);
    for (const Form1Control control : kForm1Controls) {
        if (LayoutOf(control).tooltip == Tooltip::kNone) {
            continue;
        }
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = controls.Form();
        tool.uId = reinterpret_cast<UINT_PTR>(controls[control]);
        // Asked for as each tip opens.
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        if (SendMessageW(window_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) == FALSE) {
            // No tooltip window without its tips: it goes now, not with the controls' window.
            DestroyWindow(window_);
            throw std::runtime_error("The tooltip of the control " +
                                     std::string(LayoutOf(control).name) + " could not be added");
        }
    }
}

bool Form1Tooltips::AnswerTextRequest(LPARAM notification) {
    const auto* header = PointerFromInteger<const NMHDR*>(notification);
    if (header->hwndFrom != window_ || header->code != TTN_GETDISPINFOW) {
        return false;
    }
    auto* request = PointerFromInteger<NMTTDISPINFOW*>(notification);
    shownText_ = WideFromUtf8(textOf_(PointerFromInteger<HWND>(header->idFrom)));
    request->lpszText = shownText_.data();
    return true;
}

}  // namespace tavolix::win32
