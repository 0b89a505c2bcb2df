#include "ui/win32/form1_child_windows.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "text/utf16.h"
#include "ui/core/ok_glyph.h"
#include "ui/win32/dpi.h"
#include "ui/win32/ok_glyph.h"
#include "ui/win32/pointer_integer.h"
#include "ui/win32/swatch.h"
#include "ui/win32/window_creation.h"
#include "ui/win32/window_font.h"

namespace tavolix::win32 {
namespace {

// Width of the spin field's up-down buttons at 96 dpi.
constexpr int kUpDownWidth = 16;
// Gap between the OK glyph and the button's caption at 96 dpi.
constexpr int kGlyphMargin = 4;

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

NativeClass ClassFor(const ControlLayout& control) {
    constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
    switch (control.kind) {
        case ControlKind::kLabel: {
            // The value labels hold their number at the right of a box of fixed size. Each box
            // lies over its slider's right end: clipped by the slider, which stands above it, a
            // label painting again never covers the slider's focus rectangle. A caption label
            // stands above the control it names: its subclass spares what it overlaps.
            const bool valueLabel = control.trait == ControlTrait::kValueLabel;
            return {WC_STATICW,
                    kChild | SS_NOPREFIX | (valueLabel ? SS_RIGHT | WS_CLIPSIBLINGS : SS_LEFT), 0};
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

// A control's box at a DPI: the layout's, scaled. A caption label or a check box grows to its
// text should the font's letters be wider than its box (the value labels keep their fixed box).
// The spin field's edit takes the whole field and the width the up-down will lay over its
// border: the up-down narrows it to the rest. The context has the window's font selected.
RECT ControlBox(const ControlLayout& layout, UINT dpi, HDC measuring) {
    const ControlRect& rect = layout.rect;
    const int left = Scale(rect.left, dpi);
    const int top = Scale(rect.top, dpi);
    SIZE size{Scale(rect.left + rect.width, dpi) - left, Scale(rect.top + rect.height, dpi) - top};
    if (layout.kind == ControlKind::kLabel && layout.trait != ControlTrait::kValueLabel) {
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

}  // namespace

Form1ChildWindows::Form1ChildWindows(HWND form, HINSTANCE instance, UINT dpi)
    : form_(form), font_(CreateWindowFont(dpi)) {
    const auto font = reinterpret_cast<WPARAM>(font_.get());
    SendMessageW(form_, WM_SETFONT, font, FALSE);
    // One context measures every caption, rather than a GetDC and ReleaseDC for each.
    const WindowDeviceContext measuring(GetDC(form_), DeviceContextReleaser{form_});
    const HGDIOBJ previousFont = SelectObject(measuring.get(), font_.get());
    for (const Form1Control control : CreationOrder()) {
        const ControlLayout& layout = LayoutOf(control);
        const NativeClass native = ClassFor(layout);
        const std::wstring caption =
            WideFromUtf8(layout.kind == ControlKind::kSpinField ? std::to_string(kCellSizeStart)
                                                                : std::string(layout.caption));
        const RECT box = ControlBox(layout, dpi, measuring.get());
        const HWND window = MadeWindow(
            CreateWindowExW(native.exStyle, native.name, caption.c_str(), native.style, box.left,
                            box.top, box.right - box.left, box.bottom - box.top, form_,
                            PointerFromInteger<HMENU>(static_cast<INT_PTR>(ControlId(control))),
                            instance, nullptr),
            "The control", layout.name);
        windows_.at(PlaceOf(control)) = window;
        SendMessageW(window, WM_SETFONT, font, FALSE);
        if (layout.kind == ControlKind::kTrackBar) {
            SendMessageW(window, TBM_SETRANGEMIN, FALSE, kTrackBarMin);
            SendMessageW(window, TBM_SETRANGEMAX, FALSE, kTrackBarMax);
            SendMessageW(window, TBM_SETTICFREQ, kTrackBarTickFrequency, 0);
            SendMessageW(window, TBM_SETLINESIZE, 0, kTrackBarLineSize);
            SendMessageW(window, TBM_SETPAGESIZE, 0, kTrackBarPageSize);
            SendMessageW(window, TBM_SETTHUMBLENGTH,
                         static_cast<WPARAM>(Scale(kTrackBarThumbLength, dpi)), 0);
            SendMessageW(window, TBM_SETPOS, TRUE, kTrackBarStart);
        } else if (layout.kind == ControlKind::kSpinField) {
            // Just after its edit, so that no label lends it a name.
            upDown_ = MadeWindow(
                CreateWindowExW(
                    0, UPDOWN_CLASSW, nullptr,
                    WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_HOTTRACK, 0, 0,
                    Scale(kUpDownWidth, dpi), 0, form_, nullptr, instance, nullptr),
                "The up-down of the control", layout.name);
            FitUpDown(dpi);
        }
    }
    SelectObject(measuring.get(), previousFont);

    okGlyph_ = CreateOkGlyph(Scale(kOkGlyphSide, dpi));
    ShowOkGlyph(dpi);
}

std::optional<Form1Control> Form1ChildWindows::ControlOf(HWND window) const {
    if (window == nullptr) {
        return std::nullopt;
    }
    if (window == upDown_) {
        return Form1Control::SpinEdit1;
    }
    for (const Form1Control control : kForm1Controls) {
        if ((*this)[control] == window) {
            return control;
        }
    }
    return std::nullopt;
}

void Form1ChildWindows::SendToEach(UINT message, WPARAM wParam, LPARAM lParam) const {
    for (const HWND window : windows_) {
        SendMessageW(window, message, wParam, lParam);
    }
    SendMessageW(upDown_, message, wParam, lParam);
}

void Form1ChildWindows::ApplyDpi(UINT dpi) {
    // The controls take the new font and image list before the old ones are freed: a control
    // must never hold a deleted font or image list, not even for a repaint in between.
    FontHandle font = CreateWindowFont(dpi);
    ImageListHandle glyph = CreateOkGlyph(Scale(kOkGlyphSide, dpi));
    const auto fontParameter = reinterpret_cast<WPARAM>(font.get());
    SendMessageW(form_, WM_SETFONT, fontParameter, FALSE);
    const WindowDeviceContext measuring(GetDC(form_), DeviceContextReleaser{form_});
    const HGDIOBJ previousFont = SelectObject(measuring.get(), font.get());
    for (const Form1Control control : kForm1Controls) {
        const ControlLayout& layout = LayoutOf(control);
        const HWND window = (*this)[control];
        const RECT box = ControlBox(layout, dpi, measuring.get());
        SendMessageW(window, WM_SETFONT, fontParameter, FALSE);
        SetWindowPos(window, nullptr, box.left, box.top, box.right - box.left, box.bottom - box.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        if (layout.kind == ControlKind::kTrackBar) {
            SendMessageW(window, TBM_SETTHUMBLENGTH,
                         static_cast<WPARAM>(Scale(kTrackBarThumbLength, dpi)), 0);
        }
    }
    SelectObject(measuring.get(), previousFont);
    SetWindowPos(upDown_, nullptr, 0, 0, Scale(kUpDownWidth, dpi), 0,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    FitUpDown(dpi);

    std::swap(okGlyph_, glyph);
    ShowOkGlyph(dpi);
    font_ = std::move(font);  // frees the old font; `glyph`, now the old image list, goes on return
    InvalidateRect(form_, nullptr, TRUE);
}

void Form1ChildWindows::FitUpDown(UINT dpi) {
    // The up-down takes the right end of the spin field's box and narrows the edit to the rest,
    // laid over the edit's right border, which the edit's box allowed for. Should the system
    // lay it otherwise, the edit is widened by what is missing and the up-down placed again.
    const HWND spinEdit = (*this)[Form1Control::SpinEdit1];
    SendMessageW(upDown_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(spinEdit), 0);
    const ControlRect& spinBox = LayoutOf(Form1Control::SpinEdit1).rect;
    const int boxRight = Scale(spinBox.left + spinBox.width, dpi);
    RECT upDownRect;
    GetWindowRect(upDown_, &upDownRect);
    MapWindowPoints(nullptr, form_, reinterpret_cast<POINT*>(&upDownRect), 2);
    if (const int missing = boxRight - upDownRect.right; missing != 0) {
        RECT edit;
        GetWindowRect(spinEdit, &edit);
        SetWindowPos(spinEdit, nullptr, 0, 0, edit.right - edit.left + missing,
                     edit.bottom - edit.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(upDown_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(spinEdit), 0);
    }
}

void Form1ChildWindows::ShowOkGlyph(UINT dpi) {
    BUTTON_IMAGELIST glyph{
        okGlyph_.get(), {0, 0, Scale(kGlyphMargin, dpi), 0}, BUTTON_IMAGELIST_ALIGN_LEFT};
    SendMessageW((*this)[kForm1GlyphButton], BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&glyph));
}

}  // namespace tavolix::win32
