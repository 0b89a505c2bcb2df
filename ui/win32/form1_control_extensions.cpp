#include "ui/win32/form1_control_extensions.h"

#include <utility>
#include <vector>

#include "ui/core/form1_layout.h"
#include "ui/win32/common_controls.h"
#include "ui/win32/pointer_integer.h"

namespace tavolix::win32 {
namespace {

// What the subclass adds to a control, as its id: a screen reader's name and description for
// every one, and for buttons and check boxes the arrow keys' moves. The id tells the subclass's
// procedure, message after message, what the control is.
constexpr UINT_PTR kNamedOnly = 1;
constexpr UINT_PTR kArrowsMoveFocus = 2;

bool IsArrowKey(WPARAM key) {
    return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

// The controls extended, each with the id of its subclass.
std::vector<std::pair<HWND, UINT_PTR>> Extended(const Form1ControlWindows& controls) {
    std::vector<std::pair<HWND, UINT_PTR>> extended;
    for (const Form1Control control : kForm1FocusOrder) {
        const ControlKind kind = LayoutOf(control).kind;
        const bool arrowsMoveFocus = kind == ControlKind::kButton || kind == ControlKind::kCheckBox;
        extended.emplace_back(controls[control], arrowsMoveFocus ? kArrowsMoveFocus : kNamedOnly);
    }
    extended.emplace_back(controls[Form1Control::Shape1], kNamedOnly);
    extended.emplace_back(controls.UpDown(), kNamedOnly);
    // The colour labels are named by their colour, not by the letter they show.
    for (const LabelFor& label : kForm1Labels) {
        extended.emplace_back(controls[label.label], kNamedOnly);
    }
    return extended;
}

}  // namespace

Form1ControlExtensions::Form1ControlExtensions(const Form1ControlWindows& controls,
                                               std::weak_ptr<const AccessibleTexts> texts)
    : controls_(controls), texts_(std::move(texts)) {
    for (const auto& [control, subclassId] : Extended(controls_)) {
        CommonControls().setWindowSubclass(control, ControlProc, subclassId,
                                           reinterpret_cast<DWORD_PTR>(this));
    }
}

Form1ControlExtensions::~Form1ControlExtensions() {
    for (const auto& [control, subclassId] : Extended(controls_)) {
        CommonControls().removeWindowSubclass(control, ControlProc, subclassId);
    }
}

LRESULT CALLBACK Form1ControlExtensions::ControlProc(HWND control, UINT message, WPARAM wParam,
                                                     LPARAM lParam, UINT_PTR subclassId,
                                                     DWORD_PTR self) {
    if (message == WM_NCDESTROY) {
        CommonControls().removeWindowSubclass(control, ControlProc, subclassId);
        return CommonControls().defSubclassProc(control, message, wParam, lParam);
    }
    return PointerFromInteger<const Form1ControlExtensions*>(self)->OnMessage(
        control, message, wParam, lParam, subclassId == kArrowsMoveFocus);
}

LRESULT Form1ControlExtensions::OnMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                          bool arrowsMoveFocus) const {
    switch (message) {
        case WM_GETOBJECT:
            if (const LRESULT answer = AnswerAccessibleObject(control, wParam, lParam, texts_);
                answer != 0) {
                return answer;
            }
            break;
        case WM_GETDLGCODE:
            if (arrowsMoveFocus) {
                return CommonControls().defSubclassProc(control, message, wParam, lParam) |
                       DLGC_WANTARROWS;
            }
            break;
        case WM_KEYDOWN:
            if (arrowsMoveFocus && IsArrowKey(wParam)) {
                // A move by the keyboard shows the focus rectangle, as Tab does, also after a
                // click hid it.
                const HWND form = controls_.Form();
                SendMessageW(form, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
                const bool back = wParam == VK_LEFT || wParam == VK_UP;
                SendMessageW(form, WM_NEXTDLGCTL, back ? 1 : 0, FALSE);
                return 0;
            }
            break;
        default:
            break;
    }
    return CommonControls().defSubclassProc(control, message, wParam, lParam);
}

}  // namespace tavolix::win32
