#pragma once

// The main window "Tavolix" on Windows' own controls. It creates and places the controls,
// turns their notifications into calls of the handlers in ui/core, and shows what a handler
// throws in an error box.

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/core/form1_layout.h"
#include "ui/win32/accessible_object.h"
#include "ui/win32/handles.h"
#include "ui/win32/swatch.h"

namespace tavolix::win32 {

class Form1Window {
  public:
    // Creates the window with its controls and runs FormCreate; the window stays hidden until
    // Show. The icon is the program's; it must outlive the window. The swatch asks
    // `highContrast` whether high contrast is on, at the start and on each change of the
    // system's colours.
    Form1Window(HINSTANCE instance, HICON icon, HICON smallIcon,
                HighContrastQuery highContrast = SystemHighContrast);
    Form1Window(const Form1Window&) = delete;
    Form1Window& operator=(const Form1Window&) = delete;
    ~Form1Window();

    // Shows the window; FormShow runs as it appears.
    void Show(int showCommand);

    [[nodiscard]] HWND Handle() const { return window_; }
    // A control of the layout table; the spin field's up-down buddy apart.
    [[nodiscard]] HWND Control(Form1Control control) const {
        return controls_.at(PlaceOf(control));
    }
    [[nodiscard]] HWND UpDown() const { return upDown_; }

  private:
    struct Controls;
    class ScreenReaderTexts;

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // What the window adds to its controls' own handling: screen-reader texts, and the arrow
    // keys on buttons and check boxes.
    static LRESULT CALLBACK ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR subclassId, DWORD_PTR form);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool OnCommand(WPARAM wParam, LPARAM lParam);
    void OnScroll(HWND trackBar);

    void CreateControls(HINSTANCE instance, UINT dpi);
    // Lays the up-down along the spin field's edit, both ending at the field's right edge.
    void FitUpDown(UINT dpi);
    void ShowOkGlyph(UINT dpi);
    void ExtendControls();
    void CreateTooltips(HINSTANCE instance);
    // A move to a monitor of another density: every control's box, font and picture anew.
    void ApplyDensity(UINT dpi);
    // The tooltip of a control, as it opens; screen readers read it as the description.
    [[nodiscard]] std::string TooltipText(HWND control) const;
    // The control that window is, the up-down counting as its spin field; none for a window
    // that is not one of the controls.
    [[nodiscard]] std::optional<Form1Control> ControlOf(HWND window) const;

    // Runs a handler; an error it throws goes to the user in an error box, and the window
    // carries on.
    template <typename Handler>
    void Run(Handler handler);
    void ShowErrorBox(std::string_view message) const;

    HWND window_ = nullptr;
    std::array<HWND, kForm1Layout.size()> controls_{};
    HWND upDown_ = nullptr;
    HWND tooltips_ = nullptr;
    std::wstring tooltipText_;  // the text of the tip on show, kept while it shows
    FontHandle font_;
    ImageListHandle okGlyph_;
    std::unique_ptr<Controls> adapters_;
    // Shared with the accessible objects handed out, which may outlive the window: they stop
    // asking once it is gone.
    std::shared_ptr<const AccessibleTexts> screenReaderTexts_;
};

// Runs the message loop of the main window until it is closed; returns the exit code.
int RunMessageLoop(HWND mainWindow);

}  // namespace tavolix::win32
