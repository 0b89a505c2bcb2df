#pragma once

// The main window's controls as Windows' own child windows: each made once, at its place in the
// layout table, with the window's font and the OK glyph at the window's DPI, and laid out
// anew when the DPI changes.

#include <windows.h>

#include <array>
#include <optional>

#include "ui/core/form1_layout.h"
#include "ui/win32/handles.h"

namespace tavolix::win32 {

// A control's identifier among the window's children (GetDlgCtrlID): its place in the layout
// table, from 100 up.
inline constexpr int kFirstControlId = 100;
[[nodiscard]] constexpr int ControlId(Form1Control control) {
    return kFirstControlId + static_cast<int>(PlaceOf(control));
}
// The control of that identifier; none for an identifier no control has.
[[nodiscard]] constexpr std::optional<Form1Control> ControlWithId(int id) {
    if (id < kFirstControlId || id - kFirstControlId >= static_cast<int>(kForm1Layout.size())) {
        return std::nullopt;
    }
    return static_cast<Form1Control>(static_cast<std::size_t>(id - kFirstControlId));
}

class Form1ChildWindows {
  public:
    // Makes every control of the layout table, and the spin field's up-down, in `form`, which
    // takes the font too. The form destroys the controls with itself; this object keeps their
    // font and image list and must outlive them.
    Form1ChildWindows(HWND form, HINSTANCE instance, UINT dpi);
    Form1ChildWindows(const Form1ChildWindows&) = delete;
    Form1ChildWindows& operator=(const Form1ChildWindows&) = delete;
    ~Form1ChildWindows() = default;

    // The window the controls are in.
    [[nodiscard]] HWND Form() const { return form_; }
    [[nodiscard]] HWND operator[](Form1Control control) const {
        return windows_.at(PlaceOf(control));
    }
    [[nodiscard]] HWND UpDown() const { return upDown_; }
    // The control that window is, the up-down counting as its spin field; none for a window that
    // is not one of them.
    [[nodiscard]] std::optional<Form1Control> ControlOf(HWND window) const;
    // Sends the message to every control, the up-down too.
    void SendToEach(UINT message, WPARAM wParam, LPARAM lParam) const;

    // A move to a monitor of another DPI: every control's box, font and image list anew.
    void ApplyDpi(UINT dpi);

  private:
    // Lays the up-down along the spin field's edit, both ending at the field's right edge.
    void FitUpDown(UINT dpi);
    void ShowOkGlyph(UINT dpi);

    HWND form_;
    std::array<HWND, kForm1Layout.size()> windows_{};
    HWND upDown_ = nullptr;
    FontHandle font_;
    ImageListHandle okGlyph_;
};

}  // namespace tavolix::win32
