#pragma once

// Turns an edit control and its up-down buddy into the cell-size field: only digits, signs and
// the decimal separator may be typed (anything else, and Enter, beeps); the up-down's buttons
// and the Up and Down keys step the value by one within the range; a held button repeats after
// 400 ms, then every 100 ms; a number outside the range is brought to the nearest bound when
// the focus leaves.

#include <windows.h>

#include "ui/core/spin_field.h"
#include "ui/win32/handles.h"

namespace tavolix::win32 {

class SpinFieldBehaviour {
  public:
    // The up-down must have been created with UDS_ARROWKEYS and the edit as its buddy; its
    // UDN_DELTAPOS notifications go to the parent, which passes them to OnDeltaPos. Throws
    // std::runtime_error where the system refuses the subclass of either.
    SpinFieldBehaviour(HWND edit, HWND upDown, SpinRange range);
    SpinFieldBehaviour(const SpinFieldBehaviour&) = delete;
    SpinFieldBehaviour& operator=(const SpinFieldBehaviour&) = delete;
    ~SpinFieldBehaviour();

    // Takes a step asked for by the up-down (a click or an arrow key) and returns what the
    // parent returns for UDN_DELTAPOS: nonzero, so that the up-down keeps its own position.
    LRESULT OnDeltaPos(int delta);

  private:
    static LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR self);
    static LRESULT CALLBACK UpDownProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR self);
    LRESULT OnEditMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnUpDownMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void Step(int steps);
    void ClampOnFocusLoss();
    [[nodiscard]] bool CursorOnHeldButton() const;
    void StopRepeat();

    HWND edit_;
    HWND upDown_;
    SpinRange range_;
    wchar_t decimalSeparator_;
    // While a button is held: +1 for the upper (up) button, -1 for the lower, 0 otherwise.
    int heldDirection_ = 0;
    // While the up-down handles a timer of its own with no button held.
    bool inControlTimer_ = false;
    WindowSubclass editSubclass_;
    WindowSubclass upDownSubclass_;
};

}  // namespace tavolix::win32
