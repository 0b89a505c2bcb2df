#include "ui/win32/spin_field_behaviour.h"

#include <commctrl.h>
#include <windowsx.h>

#include "ui/core/form1_layout.h"
#include "ui/win32/common_controls.h"
#include "ui/win32/guarded.h"
#include "ui/win32/pointer_integer.h"
#include "ui/win32/window_creation.h"
#include "ui/win32/window_text.h"

namespace tavolix::win32 {
namespace {

constexpr UINT_PTR kSubclassId = 1;
constexpr UINT_PTR kRepeatTimer = 0x7A01;

wchar_t UserDecimalSeparator() {
    wchar_t separator[4] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 4) == 0) {
        return L'.';
    }
    return separator[0];
}

bool IsPrintable(wchar_t character) {
    return character >= 0x20 && character != 0x7F;
}

}  // namespace

SpinFieldBehaviour::SpinFieldBehaviour(HWND edit, HWND upDown, SpinRange range)
    : edit_(edit),
      upDown_(upDown),
      range_(range),
      decimalSeparator_(UserDecimalSeparator()),
      editSubclass_(InstallSubclass(edit_, EditProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this),
                                    "The cell-size field")),
      upDownSubclass_(InstallSubclass(upDown_, UpDownProc, kSubclassId,
                                      reinterpret_cast<DWORD_PTR>(this),
                                      "The cell-size field's up-down")) {
    // One step for every click and key, however long the button is held.
    UDACCEL noAcceleration{0, 1};
    SendMessageW(upDown_, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&noAcceleration));
    // The up-down's own position stays mid-range, so that it asks for every step: the field's
    // value lives in the edit's text.
    SendMessageW(upDown_, UDM_SETRANGE32, 0, 2);
    SendMessageW(upDown_, UDM_SETPOS32, 0, 1);
}

SpinFieldBehaviour::~SpinFieldBehaviour() = default;

LRESULT SpinFieldBehaviour::OnDeltaPos(int delta) {
    if (delta != 0 && !inControlTimer_) {
        Step(delta > 0 ? 1 : -1);
    }
    return TRUE;
}

LRESULT CALLBACK SpinFieldBehaviour::EditProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam, UINT_PTR /*id*/, DWORD_PTR self) {
    return Guarded(window, message, [&] {
        return PointerFromInteger<SpinFieldBehaviour*>(self)->OnEditMessage(message, wParam,
                                                                            lParam);
    });
}

LRESULT CALLBACK SpinFieldBehaviour::UpDownProc(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam, UINT_PTR /*id*/, DWORD_PTR self) {
    return Guarded(window, message, [&] {
        return PointerFromInteger<SpinFieldBehaviour*>(self)->OnUpDownMessage(message, wParam,
                                                                              lParam);
    });
}

LRESULT SpinFieldBehaviour::OnEditMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETDLGCODE: {
            // Enter stays here instead of pressing the window's default button.
            LRESULT code = CommonControls().defSubclassProc(edit_, message, wParam, lParam);
            const auto* pending = PointerFromInteger<const MSG*>(lParam);
            if (pending != nullptr && pending->message == WM_KEYDOWN &&
                pending->wParam == VK_RETURN) {
                code |= DLGC_WANTMESSAGE;
            }
            return code;
        }
        case WM_KEYDOWN:
            if (wParam == VK_RETURN) {
                // Kept from the edit control too, which would pass it on to the default button;
                // the WM_CHAR that follows beeps.
                return 0;
            }
            break;
        case WM_CHAR: {
            const auto character = static_cast<wchar_t>(wParam);
            if (IS_LOW_SURROGATE(character)) {
                return 0;  // its high half was refused already
            }
            const bool refused =
                character == L'\r' ||
                (IsPrintable(character) &&
                 !MayTypeInSpinField(static_cast<char32_t>(character), decimalSeparator_));
            if (refused) {
                MessageBeep(MB_OK);
                return 0;
            }
            break;
        }
        case WM_KILLFOCUS: {
            const LRESULT result = CommonControls().defSubclassProc(edit_, message, wParam, lParam);
            ClampOnFocusLoss();
            return result;
        }
        default:
            break;
    }
    return CommonControls().defSubclassProc(edit_, message, wParam, lParam);
}

LRESULT SpinFieldBehaviour::OnUpDownMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            RECT client;
            GetClientRect(upDown_, &client);
            const int y = GET_Y_LPARAM(lParam);
            // The control takes its first step and the mouse capture; the repeat is ours.
            const LRESULT result =
                CommonControls().defSubclassProc(upDown_, message, wParam, lParam);
            if (GetCapture() == upDown_) {
                heldDirection_ = y < (client.bottom - client.top) / 2 ? 1 : -1;
                SetTimer(upDown_, kRepeatTimer, kSpinRepeatDelayMs, nullptr);
            }
            return result;
        }
        case WM_TIMER:
            if (wParam == kRepeatTimer) {
                if (heldDirection_ != 0 && CursorOnHeldButton()) {
                    Step(heldDirection_);
                }
                SetTimer(upDown_, kRepeatTimer, kSpinRepeatIntervalMs, nullptr);
                return 0;
            }
            if (heldDirection_ != 0) {
                return 0;  // the control's own repeat, at its own pace, is left out
            }
            {
                // No button is held, so no step is due. On some systems the up-down takes one on
                // any timer of its own while the pointer is over it, also on the one that only
                // lifts its pressed look after an arrow key: a step back the user never asked for.
                inControlTimer_ = true;
                const LRESULT result =
                    CommonControls().defSubclassProc(upDown_, message, wParam, lParam);
                inControlTimer_ = false;
                return result;
            }
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
            StopRepeat();
            break;
        default:
            break;
    }
    return CommonControls().defSubclassProc(upDown_, message, wParam, lParam);
}

void SpinFieldBehaviour::Step(int steps) {
    SetWindowTextUtf8(edit_, SteppedSpinText(WindowTextUtf8(edit_), steps, range_));
}

void SpinFieldBehaviour::ClampOnFocusLoss() {
    if (const auto clamped = SpinTextOnFocusLoss(WindowTextUtf8(edit_), range_)) {
        SetWindowTextUtf8(edit_, *clamped);
    }
}

bool SpinFieldBehaviour::CursorOnHeldButton() const {
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(upDown_, &cursor);
    RECT button;
    GetClientRect(upDown_, &button);
    const LONG middle = (button.top + button.bottom) / 2;
    if (heldDirection_ > 0) {
        button.bottom = middle;
    } else {
        button.top = middle;
    }
    return PtInRect(&button, cursor) != 0;
}

void SpinFieldBehaviour::StopRepeat() {
    if (heldDirection_ != 0) {
        heldDirection_ = 0;
        KillTimer(upDown_, kRepeatTimer);
    }
}

}  // namespace tavolix::win32
