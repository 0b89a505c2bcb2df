#include "ui/win32/form1_window.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <climits>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "field/application_title.h"
#include "ui/core/accessible_names.h"
#include "ui/core/descriptions.h"
#include "ui/core/form1_handlers.h"
#include "ui/win32/common_controls.h"
#include "ui/win32/dpi.h"
#include "ui/win32/native_controls.h"
#include "ui/win32/ok_glyph.h"
#include "ui/win32/pointer_integer.h"
#include "ui/win32/spin_field_behaviour.h"
#include "ui/win32/swatch.h"
#include "ui/win32/window_font.h"
#include "ui/win32/window_text.h"
#include "win32/windows_text.h"

namespace tavolix::win32 {
namespace {

constexpr wchar_t kFormClassName[] = L"TavolixForm1";
// Like a dialog box. WS_CLIPCHILDREN: a redraw of the whole window (a change of density or of
// theme) must not paint its background over the controls.
constexpr DWORD kFormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_CONTROLPARENT;
constexpr UINT kCreateTooltipsMessage = WM_APP + 1;

// Width of the spin field's up-down buttons at 96 dpi.
constexpr int kUpDownWidth = 16;
// Gap between the OK picture and the button's caption at 96 dpi.
constexpr int kGlyphMargin = 4;
// Side of the OK picture at 96 dpi.
constexpr int kGlyphSide = 16;

// Control identifiers: the layout's order, from 100 up.
constexpr int kFirstControlId = 100;
constexpr int ControlId(Form1Control control) {
    return kFirstControlId + static_cast<int>(PlaceOf(control));
}
constexpr int kBitBtn1Id = ControlId(Form1Control::BitBtn1);
constexpr int kBitBtn2Id = ControlId(Form1Control::BitBtn2);
constexpr int kDefaultButtonId = ControlId(kForm1DefaultButton);

// The order the controls are made in. A new child window goes below its siblings, so the
// children then stand in the order Tab takes: the focus order first, each caption label just
// before the control it names, where screen readers look for a name; the rest after.
consteval std::array<Form1Control, kForm1Layout.size()> CreationOrder() {
    std::array<Form1Control, kForm1Layout.size()> order{};
    std::array<bool, kForm1Layout.size()> made{};
    std::size_t next = 0;
    const auto make = [&](Form1Control control) {
        order.at(next++) = control;
        made.at(PlaceOf(control)) = true;
    };
    for (const Form1Control control : kForm1FocusOrder) {
        for (const LabelFor& label : kForm1Labels) {
            if (label.control == control) {
                make(label.label);
            }
        }
        make(control);
    }
    for (const Form1Control control : kForm1Controls) {
        if (!made.at(PlaceOf(control))) {
            make(control);
        }
    }
    return order;
}

struct NativeClass {
    const wchar_t* name;
    DWORD style;
    DWORD exStyle;
};

// Buttons and check boxes, where the arrow keys move the focus.
bool ArrowsMoveFocus(Form1Control control) {
    const ControlKind kind = LayoutOf(control).kind;
    return kind == ControlKind::kButton || kind == ControlKind::kCheckBox;
}

// What the window adds to a control, as the id of its subclass: a screen reader's name and
// description for every one, and for buttons and check boxes the arrow keys' moves.
constexpr UINT_PTR kNamedOnly = 1;
constexpr UINT_PTR kArrowsMoveFocus = 2;

bool IsArrowKey(WPARAM key) {
    return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

NativeClass ClassFor(const ControlLayout& control) {
    constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
    switch (control.kind) {
        case ControlKind::kLabel: {
            // The value labels hold their number at the right of a box of fixed size.
            const bool valueLabel = control.caption.empty();
            return {WC_STATICW, kChild | SS_NOPREFIX | (valueLabel ? SS_RIGHT : SS_LEFT), 0};
        }
        case ControlKind::kSpinField:
            return {WC_EDITW, kChild | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
        case ControlKind::kCheckBox:
            return {WC_BUTTONW, kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0};
        case ControlKind::kButton: {
            const bool isDefault = control.trait == ControlTrait::kDefaultButton;
            // BS_NOTIFY: the window hears when a button takes or loses the focus.
            return {
                WC_BUTTONW,
                kChild | WS_TABSTOP | BS_NOTIFY | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                0};
        }
        case ControlKind::kShape:
            return {kSwatchClassName, kChild, 0};
        case ControlKind::kTrackBar:
            return {TRACKBAR_CLASSW,
                    kChild | WS_TABSTOP | TBS_HORZ | TBS_BOTTOM | TBS_AUTOTICKS | TBS_FIXEDLENGTH,
                    0};
        case ControlKind::kTextBox: {
            const bool readOnly = control.trait == ControlTrait::kReadOnly;
            return {WC_EDITW, kChild | WS_TABSTOP | ES_AUTOHSCROLL | (readOnly ? ES_READONLY : 0),
                    WS_EX_CLIENTEDGE};
        }
    }
    return {WC_STATICW, kChild, 0};
}

// The context has the window's font selected.
SIZE TextSize(HDC context, std::string_view text) {
    const std::wstring wide = WideFromUtf8(text);
    SIZE size{};
    GetTextExtentPoint32W(context, wide.c_str(), static_cast<int>(wide.size()), &size);
    return size;
}

// A control's box at a density: the layout's, scaled. A caption label or a check box grows to
// its text should the font's letters be wider than its box (the value labels keep their fixed
// box). The spin field's edit takes the whole field and the width the up-down will lay over its
// border: the up-down narrows it to the rest. The context has the window's font selected.
RECT ControlBox(const ControlLayout& layout, UINT dpi, HDC measuring) {
    const ControlRect& rect = layout.rect;
    const int left = Scale(rect.left, dpi);
    const int top = Scale(rect.top, dpi);
    SIZE size{Scale(rect.left + rect.width, dpi) - left, Scale(rect.top + rect.height, dpi) - top};
    if (layout.kind == ControlKind::kLabel && !layout.caption.empty()) {
        const SIZE text = TextSize(measuring, layout.caption);
        size.cx = std::max(size.cx, text.cx);
        size.cy = std::max(size.cy, text.cy);
    } else if (layout.kind == ControlKind::kCheckBox) {
        const SIZE text = TextSize(measuring, layout.caption);
        size.cx = std::max(size.cx, CheckBoxMarkWidth(dpi) + text.cx);
    } else if (layout.kind == ControlKind::kSpinField) {
        size.cx += GetSystemMetrics(SM_CXEDGE);
    }
    return {left, top, left + size.cx, top + size.cy};
}

// The window's outer box for its client area at a density, at the layout's place.
RECT FormBox(UINT dpi) {
    const RECT client{0, 0, Scale(kClientWidth, dpi), Scale(kClientHeight, dpi)};
    const RECT outer = OuterRectForClient(client, kFormStyle, kFormExStyle, dpi);
    return {kWindowLeft, kWindowTop, kWindowLeft + outer.right - outer.left,
            kWindowTop + outer.bottom - outer.top};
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
    RegisterClassExW(&windowClass);
}

}  // namespace

// Screen readers name the controls as the shared table says and describe them by their tooltips.
class Form1Window::ScreenReaderTexts final : public AccessibleTexts {
  public:
    explicit ScreenReaderTexts(const Form1Window& form) : form_(form) {}
    [[nodiscard]] std::string Name(HWND control) const override {
        const std::optional<Form1Control> named = form_.ControlOf(control);
        return named.has_value() ? std::string(Form1AccessibleName(*named)) : std::string();
    }
    [[nodiscard]] std::string Description(HWND control) const override {
        return form_.TooltipText(control);
    }

  private:
    const Form1Window& form_;
};

// The handlers and their view of the controls.
struct Form1Window::Controls {
    Controls(const Form1Window& form, HWND upDown, HighContrastQuery highContrast)
        : spinEdit1(form.Control(Form1Control::SpinEdit1), {kCellSizeMin, kCellSizeMax}),
          checkBox1(form.Control(Form1Control::CheckBox1)),
          checkBox2(form.Control(Form1Control::CheckBox2)),
          shape1(form.Control(Form1Control::Shape1), std::move(highContrast)),
          trackBar1(form.Control(Form1Control::TrackBar1)),
          trackBar2(form.Control(Form1Control::TrackBar2)),
          trackBar3(form.Control(Form1Control::TrackBar3)),
          label2(form.Control(Form1Control::Label2)),
          label3(form.Control(Form1Control::Label3)),
          label4(form.Control(Form1Control::Label4)),
          edit1(form.Control(Form1Control::Edit1)),
          edit2(form.Control(Form1Control::Edit2)),
          spinBehaviour(form.Control(Form1Control::SpinEdit1), upDown,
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
    // Sized for the system's density; the monitor the window lands on may have another.
    const RECT box = FormBox(WindowDpi(nullptr));
    CreateWindowExW(kFormExStyle, kFormClassName, caption.c_str(), kFormStyle, box.left, box.top,
                    box.right - box.left, box.bottom - box.top, nullptr, nullptr, instance, this);
    if (window_ == nullptr) {
        throw std::runtime_error("The main window could not be created (error " +
                                 std::to_string(GetLastError()) + ")");
    }
    const UINT dpi = WindowDpi(window_);
    if (const RECT own = FormBox(dpi); own.right != box.right || own.bottom != box.bottom) {
        SetWindowPos(window_, nullptr, 0, 0, own.right - own.left, own.bottom - own.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CreateControls(instance, dpi);
    adapters_ = std::make_unique<Controls>(*this, upDown_, std::move(highContrast));
    screenReaderTexts_ = std::make_shared<ScreenReaderTexts>(*this);
    adapters_->handlers.FormCreate();
}

Form1Window::~Form1Window() {
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
}

void Form1Window::Show(int showCommand) {
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    // The tooltips come once the window is on the screen: they are not needed to show it.
    PostMessageW(window_, kCreateTooltipsMessage, 0, 0);
}

std::optional<Form1Control> Form1Window::ControlOf(HWND window) const {
    if (window == nullptr) {
        return std::nullopt;
    }
    if (window == upDown_) {
        return Form1Control::SpinEdit1;
    }
    for (const Form1Control control : kForm1Controls) {
        if (Control(control) == window) {
            return control;
        }
    }
    return std::nullopt;
}

void Form1Window::CreateControls(HINSTANCE instance, UINT dpi) {
    // Each control is made once, at its place and with its font for the density.
    font_ = CreateWindowFont(dpi);
    const auto font = reinterpret_cast<WPARAM>(font_.get());
    SendMessageW(window_, WM_SETFONT, font, FALSE);
    // One context measures every caption: each GetDC costs a trip to Wine's server.
    const WindowDeviceContext measuring(GetDC(window_), DeviceContextReleaser{window_});
    const HGDIOBJ previousFont = SelectObject(measuring.get(), font_.get());
    for (const Form1Control control : CreationOrder()) {
        const std::size_t i = PlaceOf(control);
        const ControlLayout& layout = kForm1Layout[i];
        const NativeClass native = ClassFor(layout);
        const std::wstring caption =
            WideFromUtf8(layout.kind == ControlKind::kSpinField ? std::to_string(kCellSizeStart)
                                                                : std::string(layout.caption));
        const RECT box = ControlBox(layout, dpi, measuring.get());
        controls_[i] = CreateWindowExW(
            native.exStyle, native.name, caption.c_str(), native.style, box.left, box.top,
            box.right - box.left, box.bottom - box.top, window_,
            PointerFromInteger<HMENU>(static_cast<INT_PTR>(ControlId(control))), instance, nullptr);
        SendMessageW(controls_[i], WM_SETFONT, font, FALSE);
        if (layout.kind == ControlKind::kTrackBar) {
            const HWND trackBar = controls_[i];
            SendMessageW(trackBar, TBM_SETRANGEMIN, FALSE, kTrackBarMin);
            SendMessageW(trackBar, TBM_SETRANGEMAX, FALSE, kTrackBarMax);
            SendMessageW(trackBar, TBM_SETTICFREQ, kTrackBarTickFrequency, 0);
            SendMessageW(trackBar, TBM_SETLINESIZE, 0, kTrackBarLineSize);
            SendMessageW(trackBar, TBM_SETPAGESIZE, 0, kTrackBarPageSize);
            SendMessageW(trackBar, TBM_SETTHUMBLENGTH,
                         static_cast<WPARAM>(Scale(kTrackBarThumbLength, dpi)), 0);
            SendMessageW(trackBar, TBM_SETPOS, TRUE, kTrackBarStart);
        } else if (layout.kind == ControlKind::kSpinField) {
            // Just after its edit, so that no label lends it a name.
            upDown_ = CreateWindowExW(
                0, UPDOWN_CLASSW, nullptr,
                WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_HOTTRACK, 0, 0,
                Scale(kUpDownWidth, dpi), 0, window_, nullptr, instance, nullptr);
            FitUpDown(dpi);
        }
    }
    SelectObject(measuring.get(), previousFont);

    okGlyph_ = CreateOkGlyph(Scale(kGlyphSide, dpi));
    ShowOkGlyph(dpi);
    ExtendControls();
    SendMessageW(window_, DM_SETDEFID, kDefaultButtonId, 0);
}

void Form1Window::FitUpDown(UINT dpi) {
    // The up-down takes the right end of the spin field's box and narrows the edit to the rest,
    // laid over the edit's right border, which the edit's box allowed for. Should the system
    // lay it otherwise, the edit is widened by what is missing and the up-down placed again.
    const HWND spinEdit = Control(Form1Control::SpinEdit1);
    SendMessageW(upDown_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(spinEdit), 0);
    const ControlRect& spinBox = LayoutOf(Form1Control::SpinEdit1).rect;
    const int boxRight = Scale(spinBox.left + spinBox.width, dpi);
    RECT upDownRect;
    GetWindowRect(upDown_, &upDownRect);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&upDownRect), 2);
    if (const int missing = boxRight - upDownRect.right; missing != 0) {
        RECT edit;
        GetWindowRect(spinEdit, &edit);
        SetWindowPos(spinEdit, nullptr, 0, 0, edit.right - edit.left + missing,
                     edit.bottom - edit.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(upDown_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(spinEdit), 0);
    }
}

void Form1Window::ShowOkGlyph(UINT dpi) {
    BUTTON_IMAGELIST glyph{
        okGlyph_.get(), {0, 0, Scale(kGlyphMargin, dpi), 0}, BUTTON_IMAGELIST_ALIGN_LEFT};
    SendMessageW(Control(Form1Control::BitBtn1), BCM_SETIMAGELIST, 0,
                 reinterpret_cast<LPARAM>(&glyph));
}

void Form1Window::ExtendControls() {
    // The subclass's id tells its procedure, message after message, what the control is.
    for (const Form1Control control : kForm1FocusOrder) {
        CommonControls().setWindowSubclass(Control(control), ControlProc,
                                           ArrowsMoveFocus(control) ? kArrowsMoveFocus : kNamedOnly,
                                           reinterpret_cast<DWORD_PTR>(this));
    }
    for (const HWND control : {Control(Form1Control::Shape1), upDown_}) {
        CommonControls().setWindowSubclass(control, ControlProc, kNamedOnly,
                                           reinterpret_cast<DWORD_PTR>(this));
    }
    // The colour labels are named by their colour, not by the letter they show.
    for (const LabelFor& label : kForm1Labels) {
        CommonControls().setWindowSubclass(Control(label.label), ControlProc, kNamedOnly,
                                           reinterpret_cast<DWORD_PTR>(this));
    }
}

LRESULT CALLBACK Form1Window::ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR subclassId, DWORD_PTR form) {
    const auto* self = PointerFromInteger<const Form1Window*>(form);
    // Arrow keys on a button or check box move the focus on through the focus order, forward
    // with Right and Down, back with Left and Up, as Tab and Shift+Tab do. The dialog manager
    // would walk every child instead, labels and the swatch included.
    const bool arrowsMoveFocus = subclassId == kArrowsMoveFocus;
    switch (message) {
        case WM_GETOBJECT:
            if (const LRESULT answer =
                    AnswerAccessibleObject(control, wParam, lParam, self->screenReaderTexts_);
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
        case WM_KEYDOWN:
            if (arrowsMoveFocus && IsArrowKey(wParam)) {
                // A move by the keyboard shows the focus rectangle, as Tab does, also after a
                // click hid it.
                SendMessageW(self->window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS),
                             0);
                const bool back = wParam == VK_LEFT || wParam == VK_UP;
                SendMessageW(self->window_, WM_NEXTDLGCTL, back ? 1 : 0, FALSE);
                return 0;
            }
            break;
        case WM_NCDESTROY:
            CommonControls().removeWindowSubclass(control, ControlProc, subclassId);
            break;
        default:
            break;
    }
    return CommonControls().defSubclassProc(control, message, wParam, lParam);
}

void Form1Window::CreateTooltips(HINSTANCE instance) {
    tooltips_ =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance, nullptr);
    // Lines break only where a text breaks them.
    SendMessageW(tooltips_, TTM_SETMAXTIPWIDTH, 0, SHRT_MAX);
    // Texts are asked for as each tip opens: the swatch's colour and the image's path change.
    for (const Form1Control control : kForm1Controls) {
        if (LayoutOf(control).tooltip == Tooltip::kNone) {
            continue;
        }
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(Control(control));
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(tooltips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

std::string Form1Window::TooltipText(HWND control) const {
    const std::optional<Form1Control> described = ControlOf(control);
    if (!described.has_value()) {
        return {};
    }
    const Tooltip tooltip = LayoutOf(*described).tooltip;
    if (tooltip == Tooltip::kSwatchColor) {
        if (!adapters_) {
            return {};
        }
        const COLORREF color = SwatchColor(adapters_->shape1.BrushColor());
        return SwatchDescription({GetRValue(color), GetGValue(color), GetBValue(color)});
    }
    try {
        return tavolix::TooltipText(tooltip);
    } catch (const std::exception& error) {
        // The image's path cannot be told: say why instead.
        return error.what();
    }
}

void Form1Window::ApplyDensity(UINT dpi) {
    // The controls take the new font and picture before the old ones are freed: a control
    // must never hold a deleted font or image list, not even for a repaint in between.
    FontHandle font = CreateWindowFont(dpi);
    ImageListHandle glyph = CreateOkGlyph(Scale(kGlyphSide, dpi));
    const auto fontParameter = reinterpret_cast<WPARAM>(font.get());
    SendMessageW(window_, WM_SETFONT, fontParameter, FALSE);
    const WindowDeviceContext measuring(GetDC(window_), DeviceContextReleaser{window_});
    const HGDIOBJ previousFont = SelectObject(measuring.get(), font.get());
    for (std::size_t i = 0; i < kForm1Layout.size(); ++i) {
        const ControlLayout& layout = kForm1Layout[i];
        const RECT box = ControlBox(layout, dpi, measuring.get());
        SendMessageW(controls_[i], WM_SETFONT, fontParameter, FALSE);
        SetWindowPos(controls_[i], nullptr, box.left, box.top, box.right - box.left,
                     box.bottom - box.top, SWP_NOZORDER | SWP_NOACTIVATE);
        if (layout.kind == ControlKind::kTrackBar) {
            SendMessageW(controls_[i], TBM_SETTHUMBLENGTH,
                         static_cast<WPARAM>(Scale(kTrackBarThumbLength, dpi)), 0);
        }
    }
    SelectObject(measuring.get(), previousFont);
    SetWindowPos(upDown_, nullptr, 0, 0, Scale(kUpDownWidth, dpi), 0,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    FitUpDown(dpi);

    std::swap(okGlyph_, glyph);
    ShowOkGlyph(dpi);
    font_ = std::move(font);  // frees the old font; `glyph`, now the old picture, goes on return
    InvalidateRect(window_, nullptr, TRUE);
}

LRESULT CALLBACK Form1Window::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* form =
            static_cast<Form1Window*>(PointerFromInteger<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = PointerFromInteger<Form1Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr) {
        return DefDlgProcW(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        form->window_ = nullptr;
        return DefDlgProcW(window, message, wParam, lParam);
    }
    return form->OnMessage(message, wParam, lParam);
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
            const auto* header = PointerFromInteger<const NMHDR*>(lParam);
            if (header->hwndFrom == tooltips_ && header->code == TTN_GETDISPINFOW) {
                auto* request = PointerFromInteger<NMTTDISPINFOW*>(lParam);
                tooltipText_ = WideFromUtf8(TooltipText(PointerFromInteger<HWND>(header->idFrom)));
                request->lpszText = tooltipText_.data();
                return 0;
            }
            if (adapters_ && header->hwndFrom == upDown_ && header->code == UDN_DELTAPOS) {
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
            for (const HWND control : controls_) {
                SendMessageW(control, WM_SYSCOLORCHANGE, wParam, lParam);
            }
            SendMessageW(upDown_, WM_SYSCOLORCHANGE, wParam, lParam);
            break;
        case WM_DPICHANGED: {
            ApplyDensity(HIWORD(wParam));
            const auto* suggested = PointerFromInteger<const RECT*>(lParam);
            SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case kCreateTooltipsMessage:
            if (tooltips_ == nullptr) {
                CreateTooltips(
                    PointerFromInteger<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE)));
            }
            return 0;
        case WM_CLOSE:
            // The dialog manager would turn closing into the Cancel command: close for real.
            DestroyWindow(window_);
            return 0;
        case WM_DESTROY:
            screenReaderTexts_.reset();
            adapters_.reset();
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefDlgProcW(window_, message, wParam, lParam);
}

bool Form1Window::OnCommand(WPARAM wParam, LPARAM /*lParam*/) {
    const int id = LOWORD(wParam);
    if (id == IDCANCEL) {
        return true;  // Escape: the window has no Cancel button
    }
    const bool isButton = id == kBitBtn1Id || id == kBitBtn2Id;
    if (!isButton || !adapters_) {
        return false;
    }
    switch (HIWORD(wParam)) {
        case BN_SETFOCUS:
            // A focused push button takes Enter itself, however it got the focus (Tab moves the
            // default by itself, a click does not).
            SendMessageW(window_, DM_SETDEFID, static_cast<WPARAM>(id), 0);
            return true;
        case BN_KILLFOCUS:
            SendMessageW(window_, DM_SETDEFID, kDefaultButtonId, 0);
            return true;
        case BN_CLICKED:
        case BN_DOUBLECLICKED:  // with BS_NOTIFY, the second click of a double click
            break;
        default:
            return false;
    }
    if (id == kBitBtn1Id) {
        Run(&Form1Handlers::BitBtn1Click);
        return true;
    }
    if (id == kBitBtn2Id) {
        Run(&Form1Handlers::BitBtn2Click);
        return true;
    }
    return false;
}

void Form1Window::OnScroll(HWND trackBar) {
    if (!adapters_ || trackBar == nullptr) {
        return;
    }
    // Every notification from the user runs the slider's handler, moved or not.
    if (trackBar == Control(Form1Control::TrackBar1)) {
        Run(&Form1Handlers::TrackBar1Change);
    } else if (trackBar == Control(Form1Control::TrackBar2)) {
        Run(&Form1Handlers::TrackBar2Change);
    } else if (trackBar == Control(Form1Control::TrackBar3)) {
        Run(&Form1Handlers::TrackBar3Change);
    }
}

template <typename Handler>
void Form1Window::Run(Handler handler) {
    try {
        (adapters_->handlers.*handler)();
    } catch (const std::exception& error) {
        ShowErrorBox(error.what());
    }
}

void Form1Window::ShowErrorBox(std::string_view message) const {
    MessageBoxW(window_, WideFromUtf8(message).c_str(), WideFromUtf8(ApplicationTitle()).c_str(),
                MB_OK | MB_ICONERROR);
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
