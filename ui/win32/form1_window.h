#pragma once

// The main window "Tavolix" on Windows' own controls. It makes its controls' child windows
// (form1_child_windows.h), turns their notifications into calls of the handlers in ui/core, and
// shows what a handler, or anything else it runs for a message, throws in an error box
// (guarded.h).

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "ui/core/form1_handlers.h"
#include "ui/core/form1_layout.h"
#include "ui/win32/accessible_object.h"
#include "ui/win32/form1_child_windows.h"
#include "ui/win32/form1_control_extensions.h"
#include "ui/win32/form1_tooltips.h"
#include "ui/win32/handles.h"
#include "ui/win32/swatch.h"
#include "ui/win32/text_drop.h"

namespace tavolix::win32 {

class Form1Window {
  public:
    // Creates the window with its controls and runs FormCreate; the window stays hidden until
    // Show. Throws std::runtime_error naming what the system would not make, and then leaves no
    // window. The icon is the program's; it must outlive the window. The swatch asks
    // `highContrast` whether high contrast is on, at the start and on each change of the
    // system's colours.
    Form1Window(HINSTANCE instance, HICON icon, HICON smallIcon,
                HighContrastQuery highContrast = SystemHighContrast);
    Form1Window(const Form1Window&) = delete;
    Form1Window& operator=(const Form1Window&) = delete;
    ~Form1Window();

    // Shows the window; FormShow runs as it appears.
    void Show(int showCommand);

    [[nodiscard]] HWND Handle() const { return window_.get(); }
    // The child window of a control of the layout table.
    [[nodiscard]] HWND ChildWindow(Form1Control control) const { return (*childWindows_)[control]; }

  private:
    struct HandlerAdapters;
    class ScreenReaderTexts;

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool OnCommand(WPARAM wParam, LPARAM lParam);
    void OnScroll(HWND trackBar);

    // The tooltip of a control, as it opens; screen readers read it as the description.
    [[nodiscard]] std::string ChildWindowTooltip(HWND control) const;

    void Run(Form1Handler handler);

    std::optional<Form1ChildWindows> childWindows_;
    // Shared with the accessible objects handed out, which may outlive the window: they stop
    // asking once it is gone.
    std::shared_ptr<const AccessibleTexts> screenReaderTexts_;
    std::optional<Form1ControlExtensions> extensions_;
    std::optional<Form1Tooltips> tooltips_;          // once the window shows
    std::optional<TextDropTarget> literalBoxDrops_;  // once the window shows
    std::unique_ptr<HandlerAdapters> adapters_;
    // Last, so that it goes first: the window's destruction (WM_DESTROY) lets go of the members
    // above while they are all still there.
    WindowHandle window_;
};

// Runs the message loop of the main window until it is closed; returns the exit code.
int RunMessageLoop(HWND mainWindow);

}  // namespace tavolix::win32
