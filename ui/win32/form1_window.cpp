#include "ui/win32/form1_window.h"

#include <commctrl.h>

#include <string>
#include <string_view>
#include <utility>

#include "text/utf16.h"
#include "ui/core/accessible_names.h"
#include "ui/core/form1_handlers.h"
#include "ui/core/window_placement.h"
#include "ui/win32/dpi.h"
#include "ui/win32/guarded.h"
#include "ui/win32/literal_box_input.h"
#include "ui/win32/native_controls.h"
#include "ui/win32/pointer_integer.h"
#include "ui/win32/spin_field_behaviour.h"
#include "ui/win32/swatch.h"
#include "ui/win32/window_creation.h"

namespace tavolix::win32 {
namespace {

constexpr wchar_t kFormClassName[] = L"TavolixForm1";
// Like a dialog box. WS_CLIPCHILDREN: a redraw of the whole window (a change of DPI or of
// theme) must not paint its background over the controls.
constexpr DWORD kFormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_CONTROLPARENT;
// What the window needs only once it is on the screen, posted as it shows: the tooltips, and
// OLE with the literal box's drops (ole32 and what it loads cost the start a few milliseconds).
constexpr UINT kWindowShownMessage = WM_APP + 1;

constexpr int kDefaultButtonId = ControlId(kForm1DefaultButton);

// The window's outer box for its client area at a DPI, at the layout's place.
RECT FormBox(UINT dpi) {
    const RECT client{0, 0, Scale(kClientWidth, dpi), Scale(kClientHeight, dpi)};
    const RECT outer = OuterRectForClient(client, kFormStyle, kFormExStyle, dpi);
    return {kWindowLeft, kWindowTop, kWindowLeft + outer.right - outer.left,
            kWindowTop + outer.bottom - outer.top};
}

// The box moved just far enough into the work area (the monitor less the task bar and desktop
// toolbars) of the monitor it lies most on; never resized.
RECT InWorkArea(const RECT& box) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromRect(&box, MONITOR_DEFAULTTONEAREST), &monitor) == FALSE) {
        return box;
    }
    const RECT& work = monitor.rcWork;
    const ControlRect placed =
        PlaceInWorkArea({box.left, box.top, box.right - box.left, box.bottom - box.top},
                        {work.left, work.top, work.right - work.left, work.bottom - work.top});
    return {placed.left, placed.top, placed.left + placed.width, placed.top + placed.height};
}

void RegisterFormClass(HINSTANCE instance, HICON icon, HICON smallIcon, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    // The dialog manager's own data: Tab, Enter, the default button and the focus kept across
    // activations are Windows' own.
    windowClass.cbWndExtra = DLGWINDOWEXTRA;
    windowClass.hInstance = instance;
    windowClass.hIcon = icon;
    windowClass.hIconSm = smallIcon;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = PointerFromInteger<HBRUSH>(INT_PTR{COLOR_BTNFACE + 1});
    windowClass.lpszClassName = kFormClassName;
    RegisterWindowClass(windowClass);
}

}  // namespace

// Screen readers name the controls as the shared table says and describe them by their tooltips.
class Form1Window::ScreenReaderTexts final : public AccessibleTexts {
  public:
    explicit ScreenReaderTexts(const Form1Window& form) : form_(form) {}
    [[nodiscard]] std::string Name(HWND control) const override {
        const std::optional<Form1Control> named = form_.childWindows_->ControlOf(control);
        return named.has_value() ? std::string(Form1AccessibleName(*named)) : std::string();
    }
    [[nodiscard]] std::string Description(HWND control) const override {
        return form_.ChildWindowTooltip(control);
    }

  private:
    const Form1Window& form_;
};

// The handlers and their view of the controls.
struct Form1Window::HandlerAdapters {
    HandlerAdapters(const Form1ChildWindows& controls, HighContrastQuery highContrast)
        : spinEdit1(controls[Form1Control::SpinEdit1], {kCellSizeMin, kCellSizeMax}),
          checkBox1(controls[Form1Control::CheckBox1]),
          checkBox2(controls[Form1Control::CheckBox2]),
          shape1(controls[Form1Control::Shape1], std::move(highContrast)),
          trackBar1(controls[Form1Control::TrackBar1]),
          trackBar2(controls[Form1Control::TrackBar2]),
          trackBar3(controls[Form1Control::TrackBar3]),
          label2(controls[Form1Control::Label2]),
          label3(controls[Form1Control::Label3]),
          label4(controls[Form1Control::Label4]),
          edit1(controls[Form1Control::Edit1]),
          edit2(controls[Form1Control::Edit2]),
          spinBehaviour(controls[Form1Control::SpinEdit1], controls.UpDown(),
                        {kCellSizeMin, kCellSizeMax}),
          handlers({spinEdit1, checkBox1, checkBox2, shape1, trackBar1, trackBar2, trackBar3,
                    label2, label3, label4, edit1, edit2}) {}

    NativeSpin spinEdit1;
    NativeCheck checkBox1;
    NativeCheck checkBox2;
    Swatch shape1;
    NativeTrackBar trackBar1;
    NativeTrackBar trackBar2;
    NativeTrackBar trackBar3;
    NativeCaption label2;
    NativeCaption label3;
    NativeCaption label4;
    NativeText edit1;
    NativeText edit2;
    SpinFieldBehaviour spinBehaviour;
    Form1Handlers handlers;
};

Form1Window::Form1Window(HINSTANCE instance, HICON icon, HICON smallIcon,
                         HighContrastQuery highContrast) {
    RegisterFormClass(instance, icon, smallIcon, WindowProc);
    RegisterSwatchClass(instance);
    const std::wstring caption = WideFromUtf8(kWindowCaption);
    // Sized for the system's DPI; the monitor the window lands on may have another.
    const RECT box = FormBox(WindowDpi(nullptr));
    // The window procedure takes the window into window_ as it is made (WM_NCCREATE): should
    // anything after this throw, window_ destroys it with the members it uses.
    const HWND form =
        MadeWindow(CreateWindowExW(kFormExStyle, kFormClassName, caption.c_str(), kFormStyle,
                                   box.left, box.top, box.right - box.left, box.bottom - box.top,
                                   nullptr, nullptr, instance, this),
                   "The main window");
    const UINT dpi = WindowDpi(form);
    if (const RECT own = InWorkArea(FormBox(dpi)); EqualRect(&own, &box) == FALSE) {
        SetWindowPos(form, nullptr, own.left, own.top, own.right - own.left, own.bottom - own.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    childWindows_.emplace(form, instance, dpi);
    screenReaderTexts_ = std::make_shared<ScreenReaderTexts>(*this);
    extensions_.emplace(*childWindows_, screenReaderTexts_);
    SendMessageW(form, DM_SETDEFID, kDefaultButtonId, 0);
    adapters_ = std::make_unique<HandlerAdapters>(*childWindows_, std::move(highContrast));
    adapters_->handlers.FormCreate();
}

Form1Window::~Form1Window() = default;

void Form1Window::Show(int showCommand) {
    ShowWindow(Handle(), showCommand);
    UpdateWindow(Handle());
    PostMessageW(Handle(), kWindowShownMessage, 0, 0);
}

std::string Form1Window::ChildWindowTooltip(HWND control) const {
    const std::optional<Form1Control> described = childWindows_->ControlOf(control);
    if (!described.has_value()) {
        return {};
    }
    return win32::TooltipToShow(LayoutOf(*described).tooltip,
                                adapters_ ? &adapters_->shape1 : nullptr);
}

LRESULT CALLBACK Form1Window::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* form =
            static_cast<Form1Window*>(PointerFromInteger<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->window_.reset(window);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = PointerFromInteger<Form1Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr) {
        return DefDlgProcW(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        form->window_.release();
        return DefDlgProcW(window, message, wParam, lParam);
    }
    return Guarded(window, message, [&] { return form->OnMessage(message, wParam, lParam); });
}

LRESULT Form1Window::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (OnCommand(wParam, lParam)) {
                return 0;
            }
            break;
        case WM_HSCROLL:
            OnScroll(PointerFromInteger<HWND>(lParam));
            return 0;
        case WM_NOTIFY: {
            if (tooltips_ && tooltips_->AnswerTextRequest(lParam)) {
                return 0;
            }
            const auto* header = PointerFromInteger<const NMHDR*>(lParam);
            if (adapters_ && header->hwndFrom == childWindows_->UpDown() &&
                header->code == UDN_DELTAPOS) {
                const auto* change = PointerFromInteger<const NMUPDOWN*>(lParam);
                return adapters_->spinBehaviour.OnDeltaPos(change->iDelta);
            }
            break;
        }
        case WM_SHOWWINDOW:
            // Shown by the program (not uncovered when an owner is restored).
            if (wParam == TRUE && lParam == 0 && adapters_) {
                Run(&Form1Handlers::FormShow);
            }
            break;
        case WM_SYSCOLORCHANGE:
            // The system tells only top-level windows; the common controls, and the swatch,
            // whose outline may follow the text colour, learn of new colours from their window.
            if (childWindows_) {
                childWindows_->SendToEach(WM_SYSCOLORCHANGE, wParam, lParam);
            }
            break;
        case WM_DPICHANGED: {
            if (childWindows_) {
                childWindows_->ApplyDpi(HIWORD(wParam));
            }
            // The system's suggestion, kept within the new monitor's work area.
            const RECT placed = InWorkArea(*PointerFromInteger<const RECT*>(lParam));
            SetWindowPos(Handle(), nullptr, placed.left, placed.top, placed.right - placed.left,
                         placed.bottom - placed.top, SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case kWindowShownMessage:
            if (!tooltips_ && childWindows_) {
                tooltips_.emplace(
                    PointerFromInteger<HINSTANCE>(GetWindowLongPtrW(Handle(), GWLP_HINSTANCE)),
                    *childWindows_, [this](HWND control) { return ChildWindowTooltip(control); });
            }
            if (!literalBoxDrops_ && childWindows_) {
                const HWND literalBox = ChildWindow(Form1Control::Edit1);
                literalBoxDrops_.emplace(literalBox,
                                         [literalBox](POINT point, std::wstring_view text) {
                                             DropText(literalBox, point, text);
                                         });
            }
            return 0;
        case WM_CLOSE:
            // The dialog manager would turn closing into the Cancel command: close for real.
            // Closing ends the program's message loop; destroyed with its object instead (a start
            // that failed), the window must not end the loop of the box that tells why.
            window_.reset();
            PostQuitMessage(0);
            return 0;
        case WM_DESTROY:
            // OLE must let go of the box while it is still there.
            literalBoxDrops_.reset();
            screenReaderTexts_.reset();
            adapters_.reset();
            return 0;
        default:
            break;
    }
    return DefDlgProcW(Handle(), message, wParam, lParam);
}

bool Form1Window::OnCommand(WPARAM wParam, LPARAM /*lParam*/) {
    const int id = LOWORD(wParam);
    if (id == IDCANCEL) {
        return true;  // Escape: the window has no Cancel button
    }
    const std::optional<Form1Control> sender = ControlWithId(id);
    if (!sender.has_value() || LayoutOf(*sender).kind != ControlKind::kButton || !adapters_) {
        return false;
    }
    switch (HIWORD(wParam)) {
        case BN_SETFOCUS:
            // A focused push button takes Enter itself, however it got the focus (Tab moves the
            // default by itself, a click does not).
            SendMessageW(Handle(), DM_SETDEFID, static_cast<WPARAM>(id), 0);
            return true;
        case BN_KILLFOCUS:
            SendMessageW(Handle(), DM_SETDEFID, kDefaultButtonId, 0);
            return true;
        case BN_CLICKED:
        case BN_DOUBLECLICKED:  // with BS_NOTIFY, the second click of a double click
            Run(HandlerOf(*sender));
            return true;
        default:
            return false;
    }
}

void Form1Window::OnScroll(HWND trackBar) {
    const std::optional<Form1Control> sender =
        childWindows_ ? childWindows_->ControlOf(trackBar) : std::nullopt;
    if (!sender.has_value() || LayoutOf(*sender).kind != ControlKind::kTrackBar || !adapters_) {
        return;
    }
    // Every notification from the user runs the slider's handler, moved or not.
    Run(HandlerOf(*sender));
}

void Form1Window::Run(Form1Handler handler) {
    (adapters_->handlers.*handler)();
}

int RunMessageLoop(HWND mainWindow) {
    MSG message;
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            return static_cast<int>(message.wParam);
        }
        if (got == -1) {
            return 1;
        }
        // Tab, Enter and the arrow keys between the controls, as in a dialog.
        if (!IsDialogMessageW(mainWindow, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

}  // namespace tavolix::win32
