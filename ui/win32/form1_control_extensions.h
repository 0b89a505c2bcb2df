#pragma once

// What the main window adds to its controls' own handling, through a subclass of each: the name
// and description screen readers ask for, and on buttons and check boxes the arrow keys, which
// move the focus on through the focus order, forward with Right and Down, back with Left and
// Up, as Tab and Shift+Tab do. The dialog manager would walk every child instead, labels and the
// swatch included. In the two text boxes Ctrl+Shift+C opens the swatch's menu of copies, the
// swatch being no focus stop; the literal box takes a web colour pasted whole as its literal.
// A caption label, standing above the control it names, paints only where no sibling covers it.

#include <windows.h>

#include <memory>
#include <vector>

#include "ui/win32/accessible_object.h"
#include "ui/win32/form1_child_windows.h"
#include "ui/win32/handles.h"

namespace tavolix::win32 {

class Form1ControlExtensions {
  public:
    // Extends every control a screen reader reaches: those of the focus order, the swatch, the
    // up-down and the caption labels. They are named and described by `texts` for as long as
    // these live. Throws std::runtime_error where the system refuses a control's subclass.
    Form1ControlExtensions(const Form1ChildWindows& controls,
                           std::weak_ptr<const AccessibleTexts> texts);
    Form1ControlExtensions(const Form1ControlExtensions&) = delete;
    Form1ControlExtensions& operator=(const Form1ControlExtensions&) = delete;
    ~Form1ControlExtensions();

  private:
    static LRESULT CALLBACK ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR subclassId, DWORD_PTR self);
    LRESULT OnMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                      UINT_PTR subclassId) const;

    const Form1ChildWindows& controls_;
    std::weak_ptr<const AccessibleTexts> texts_;
    // Removed as this goes, giving the controls still there back their own handling.
    std::vector<WindowSubclass> subclasses_;
};

}  // namespace tavolix::win32
