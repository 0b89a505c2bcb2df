#include "ui/win32/swatch.h"

#include <windowsx.h>

#include <cstddef>
#include <utility>

#include "text/utf16.h"
#include "ui/core/color_copy.h"
#include "ui/core/swatch_color.h"
#include "ui/win32/clipboard.h"
#include "ui/win32/guarded.h"
#include "ui/win32/handles.h"
#include "ui/win32/pointer_integer.h"
#include "ui/win32/window_creation.h"

namespace tavolix::win32 {
namespace {

Swatch* AttachedSwatch(HWND window) {
    // Null until a Swatch attaches and again after its destructor, so callers check; an unattached
    // window paints white with the black outline.
    return PointerFromInteger<Swatch*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void Paint(HWND window) {
    PAINTSTRUCT paint;
    const HDC context = BeginPaint(window, &paint);
    const Swatch* swatch = AttachedSwatch(window);
    RECT area;
    GetClientRect(window, &area);
    PaintSwatch(context, area, SwatchColor(swatch != nullptr ? swatch->BrushColor() : 0x00FFFFFF),
                swatch != nullptr && swatch->HighContrast());
    EndPaint(window, &paint);
}

// The menu of copies (WM_CONTEXTMENU): at the pointer, or from the keyboard ((-1, -1) for its
// position) below the swatch, which the keyboard never points at. The system's menu is what
// screen readers read, each entry by its text.
void ShowCopyMenu(HWND window, LPARAM position) {
    const MenuHandle menu(CreatePopupMenu());
    if (!menu) {
        return;
    }
    // Each entry's id is its place in the table from 1: TPM_RETURNCMD gives 0 for none chosen.
    for (std::size_t place = 0; place < kColorCopyMenu.size(); ++place) {
        AppendMenuW(menu.get(), MF_STRING, place + 1,
                    WideFromUtf8(kColorCopyMenu.at(place).caption).c_str());
    }
    POINT at{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    if (at.x == -1 && at.y == -1) {
        RECT area;
        GetClientRect(window, &area);
        at = {area.left, area.bottom};
        ClientToScreen(window, &at);
    }
    // TPM_RETURNCMD: the chosen entry comes back here, not as a WM_COMMAND to the owner.
    const auto chosen = static_cast<std::size_t>(
        TrackPopupMenuEx(menu.get(), TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON,
                         at.x, at.y, window, nullptr));
    const Swatch* swatch = AttachedSwatch(window);
    if (chosen == 0 || chosen > kColorCopyMenu.size() || swatch == nullptr) {
        return;
    }
    // What the swatch shows as the entry is chosen, a system colour as the desktop paints it.
    const COLORREF shown = SwatchColor(swatch->BrushColor());
    const std::string copied = CopiedText(kColorCopyMenu.at(chosen - 1).notation,
                                          {GetRValue(shown), GetGValue(shown), GetBValue(shown)});
    PutTextOnClipboard(window, WideFromUtf8(copied));
}

LRESULT OnSwatchMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        case WM_PAINT:
            Paint(window);
            return 0;
        case WM_CONTEXTMENU:
            ShowCopyMenu(window, lParam);
            return 0;
        case WM_SYSCOLORCHANGE:
            // Switching high contrast changes the system's colours: asked here, not on every paint.
            if (Swatch* swatch = AttachedSwatch(window); swatch != nullptr) {
                swatch->ReadHighContrast();
            }
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK SwatchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return Guarded(window, message,
                   [&] { return OnSwatchMessage(window, message, wParam, lParam); });
}

}  // namespace

void RegisterSwatchClass(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = SwatchProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kSwatchClassName;
    RegisterWindowClass(windowClass);
}

void PaintSwatch(HDC context, const RECT& area, COLORREF fill, bool highContrast) {
    const BrushHandle brush(CreateSolidBrush(fill));
    FillRect(context, &area, brush.get());
    // Drawn after the fill because the outline lies inside `area`. Both brushes belong to the
    // system, so neither goes into a BrushHandle.
    FrameRect(context, &area,
              highContrast ? GetSysColorBrush(COLOR_WINDOWTEXT)
                           : static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

bool SystemHighContrast() {
    HIGHCONTRASTW contrast{};
    // The call fails unless the size is set, and failure reads as off.
    contrast.cbSize = sizeof contrast;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) != FALSE &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

COLORREF SwatchColor(std::int32_t value) {
    if (const std::optional<int> number = SystemColorNumber(value)) {
        return GetSysColor(*number);
    }
    const RgbColor color = PlainColor(value);
    return RGB(color.red, color.green, color.blue);
}

// The query is called during initialisation, so `askHighContrast_` must stay declared before
// `highContrast_`, and an empty function would throw here.
Swatch::Swatch(HWND window, HighContrastQuery highContrast)
    : window_(window),
      askHighContrast_(std::move(highContrast)),
      highContrast_(askHighContrast_()) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Swatch::~Swatch() {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
}

void Swatch::ReadHighContrast() {
    highContrast_ = askHighContrast_();
}

void Swatch::SetBrushColor(std::int32_t value) {
    if (value != value_) {
        value_ = value;
        InvalidateRect(window_, nullptr, FALSE);
    }
}

}  // namespace tavolix::win32
