#pragma once

// A user's keyboard and mouse for another program's window: real input through the system's
// queue (SendInput), as the window gets it from a person, and a wait until that program has
// taken everything sent so far.

#include <windows.h>

#include <string_view>

namespace tavolix::win32::soak {

class UserInput {
  public:
    // Shares the input state of the window's thread, so that Flush can see how far that thread
    // has read its input. After each click the pointer rests at `restingPoint` of the window,
    // away from the controls, so that no tooltip opens under it.
    UserInput(HWND window, POINT restingPoint);
    UserInput(const UserInput&) = delete;
    UserInput& operator=(const UserInput&) = delete;
    ~UserInput();

    // A key pressed and let go, optionally with a modifier (VK_CONTROL, VK_SHIFT) held.
    // Under Wine the key now and then arrives alone: when the window's X events of an earlier
    // pointer move come in while the modifier is down, Wine sets the key state to the X
    // server's, where no key is down.
    void PressKey(WORD key, WORD modifier = 0) const;
    // Each character as its own key press, whatever the keyboard layout.
    void Type(std::wstring_view text) const;
    // A left click at a point of the control, in its client coordinates.
    // Never a double click: a click close to the last one and soon after lands a little aside.
    void Click(HWND control, POINT point);
    // Waits until a click, wherever it lands, can no longer make a double click with the last
    // one sent. That one may not have arrived: then the program still pairs the next click
    // with the click before it, close in time and place as it may be.
    void WaitOutDoubleClickTime() const;

    // Waits until the window's thread has read every input sent before, and so handled it;
    // false when it has not within 30 seconds. No key may be held down meanwhile: Wine's reset
    // of the key state would mark the flush's own key as read before it is.
    [[nodiscard]] bool Flush() const;

  private:
    HWND window_;
    POINT restingPoint_;
    DWORD windowThread_;
    POINT lastClick_{-100, -100};  // on the screen
    ULONGLONG lastClickTime_ = 0;
};

}  // namespace tavolix::win32::soak
