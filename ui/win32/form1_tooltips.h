#pragma once

// The tooltips of the main window's controls, which screen readers also read as descriptions.
// Which controls have one, and what it tells, the layout table says (ControlLayout::tooltip).

#include <windows.h>

#include <functional>
#include <string>

#include "ui/core/form1_layout.h"
#include "ui/win32/form1_child_windows.h"
#include "ui/win32/swatch.h"

namespace tavolix::win32 {

// The text of a tooltip; the swatch's tells the colour `swatch` paints, and is empty without
// one. Where the image's path cannot be found, the reason stands in its place.
[[nodiscard]] std::string TooltipToShow(Tooltip tooltip, const Swatch* swatch);

class Form1Tooltips {
  public:
    // The text of a control's tip, asked for as the tip opens: the swatch's colour and the
    // image's path change.
    using TextOf = std::function<std::string(HWND control)>;

    // Makes the tooltip window, which belongs to the controls' window and goes with it, with a
    // tip for each control that has one. Throws std::runtime_error where the system refuses
    // either.
    Form1Tooltips(HINSTANCE instance, const Form1ChildWindows& controls, TextOf textOf);
    Form1Tooltips(const Form1Tooltips&) = delete;
    Form1Tooltips& operator=(const Form1Tooltips&) = delete;
    ~Form1Tooltips() = default;

    // Answers the tooltip window's request for a tip's text (TTN_GETDISPINFOW, in a WM_NOTIFY to
    // the controls' window); false for any other notification.
    bool AnswerTextRequest(LPARAM notification);

  private:
    HWND window_;
    TextOf textOf_;
    std::wstring shownText_;  // the text of the tip on show, kept while it shows
};

}  // namespace tavolix::win32
