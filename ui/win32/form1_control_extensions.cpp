#include "ui/win32/form1_control_extensions.h"

#include <string>
#include <utility>
#include <vector>

#include "ui/core/color_copy.h"
#include "ui/core/form1_layout.h"
#include "ui/win32/common_controls.h"
#include "ui/win32/guarded.h"
#include "ui/win32/literal_box_input.h"
#include "ui/win32/pointer_integer.h"
#include "ui/win32/window_creation.h"

namespace tavolix::win32 {
namespace {

// What the subclass adds to a control, as its id: a screen reader's name and description for
// every one, for buttons and check boxes the arrow keys' moves, for the text boxes the key to the
// swatch's menu of copies, for the literal box a web colour's paste, and for the caption labels
// a painting that spares the controls they overlap. The id tells the subclass's procedure,
// message after message, what the control is.
constexpr UINT_PTR kNamedOnly = 1;
constexpr UINT_PTR kArrowsMoveFocus = 2;
constexpr UINT_PTR kTextBox = 3;
constexpr UINT_PTR kLiteralBox = 4;
constexpr UINT_PTR kCaptionLabel = 5;

// Ctrl+Shift and the menu's letter, whose virtual key is its capital's code.
bool IsColorMenuKey(WPARAM key) {
    return key == static_cast<WPARAM>(kColorCopyMenuKey) && GetKeyState(VK_CONTROL) < 0 &&
           GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_MENU) >= 0;
}

bool IsArrowKey(WPARAM key) {
    return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

// Takes out of the label's update region what a visible sibling covers of it.
BOOL CALLBACK ValidateUnderSibling(HWND sibling, LPARAM labelParameter) {
    const auto label = PointerFromInteger<HWND>(labelParameter);
    if (sibling == label || GetParent(sibling) != GetParent(label) || !IsWindowVisible(sibling)) {
        return TRUE;
    }
    RECT labelBox;
    RECT siblingBox;
    RECT overlap;
    GetWindowRect(label, &labelBox);
    GetWindowRect(sibling, &siblingBox);
    if (IntersectRect(&overlap, &labelBox, &siblingBox)) {
        MapWindowPoints(nullptr, label, reinterpret_cast<POINT*>(&overlap), 2);
        ValidateRect(label, &overlap);
    }
    return TRUE;
}

// A caption label stands just above the control it names, where screen readers look for the
// name, and without WS_CLIPSIBLINGS, which would clip it only by the siblings above it; its box
// may reach into that control (the layout's G and R by a column, any caption grown to its
// text). What siblings cover of it leaves its update region before it paints: BeginPaint clips
// the label's own painting to what is left, so it never paints over a sibling's focus
// rectangle. False once nothing is left to paint.
bool SpareSiblings(HWND label) {
    EnumChildWindows(GetParent(label), ValidateUnderSibling, reinterpret_cast<LPARAM>(label));
    return GetUpdateRect(label, nullptr, FALSE) != FALSE;
}

// The controls extended, each with the id of its subclass.
std::vector<std::pair<HWND, UINT_PTR>> Extended(const Form1ChildWindows& controls) {
    std::vector<std::pair<HWND, UINT_PTR>> extended;
    for (const Form1Control control : kForm1FocusOrder) {
        const ControlKind kind = LayoutOf(control).kind;
        UINT_PTR id = kNamedOnly;
        if (kind == ControlKind::kButton || kind == ControlKind::kCheckBox) {
            id = kArrowsMoveFocus;
        } else if (control == Form1Control::Edit1) {
            id = kLiteralBox;
        } else if (kind == ControlKind::kTextBox) {
            id = kTextBox;
        }
        extended.emplace_back(controls[control], id);
    }
    extended.emplace_back(controls[Form1Control::Shape1], kNamedOnly);
    extended.emplace_back(controls.UpDown(), kNamedOnly);
    // The colour labels are named by their colour, not by the letter they show; every caption
    // label paints sparing the controls it overlaps.
    for (const LabelFor& label : kForm1Labels) {
        extended.emplace_back(controls[label.label], kCaptionLabel);
    }
    return extended;
}

}  // namespace

Form1ControlExtensions::Form1ControlExtensions(const Form1ChildWindows& controls,
                                               std::weak_ptr<const AccessibleTexts> texts)
    : controls_(controls), texts_(std::move(texts)) {
    const std::vector<std::pair<HWND, UINT_PTR>> extended = Extended(controls_);
    subclasses_.reserve(extended.size());
    for (const auto& [control, subclassId] : extended) {
        // The up-down counts as its spin field.
        const std::string what =
            "The control " + std::string(LayoutOf(controls_.ControlOf(control).value()).name);
        subclasses_.push_back(InstallSubclass(control, ControlProc, subclassId,
                                              reinterpret_cast<DWORD_PTR>(this), what));
    }
}

Form1ControlExtensions::~Form1ControlExtensions() = default;

LRESULT CALLBACK Form1ControlExtensions::ControlProc(HWND control, UINT message, WPARAM wParam,
                                                     LPARAM lParam, UINT_PTR subclassId,
                                                     DWORD_PTR self) {
    if (message == WM_NCDESTROY) {
        CommonControls().removeWindowSubclass(control, ControlProc, subclassId);
        return CommonControls().defSubclassProc(control, message, wParam, lParam);
    }
    return Guarded(control, message, [&] {
        return PointerFromInteger<const Form1ControlExtensions*>(self)->OnMessage(
            control, message, wParam, lParam, subclassId);
    });
}

LRESULT Form1ControlExtensions::OnMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR subclassId) const {
    const bool arrowsMoveFocus = subclassId == kArrowsMoveFocus;
    const bool textBox = subclassId == kTextBox || subclassId == kLiteralBox;
    switch (message) {
        case WM_PAINT:
            if (subclassId == kCaptionLabel && !SpareSiblings(control)) {
                return 0;
            }
            break;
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
        case WM_PASTE:
            // The box's own menu, and any program, paste by sending it WM_PASTE.
            if (subclassId == kLiteralBox && PasteWebColor(control)) {
                return 0;
            }
            break;
        case WM_CHAR:
            // Ctrl+Shift+C gives Ctrl+C's character, with which the box would copy its selection.
            if (textBox && wParam == 0x03 && GetKeyState(VK_SHIFT) < 0) {
                return 0;
            }
            // Ctrl+V's character: the box may paste without a WM_PASTE of its own (some systems'
            // edit controls do so for Shift+Insert), so the keys are taken here too.
            if (subclassId == kLiteralBox && wParam == 0x16 && PasteWebColor(control)) {
                return 0;
            }
            break;
        case WM_KEYDOWN:
            if (subclassId == kLiteralBox && wParam == VK_INSERT && GetKeyState(VK_SHIFT) < 0 &&
                GetKeyState(VK_CONTROL) >= 0 && PasteWebColor(control)) {
                return 0;
            }
            if (textBox && IsColorMenuKey(wParam)) {
                // The swatch's menu, as its keyboard form of WM_CONTEXTMENU asks. Posted: the
                // key's character is still on its way, and must reach this box, not the menu.
                const HWND swatch = controls_[Form1Control::Shape1];
                PostMessageW(swatch, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(swatch),
                             static_cast<LPARAM>(-1));
                return 0;
            }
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
