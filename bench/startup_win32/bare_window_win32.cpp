// The point of comparison for the Windows start-up benchmark: a Windows-API window with the same
// eighteen controls at the same places, and only what any such window needs before it shows:
// the icon, the window's font on every control, the sliders' settings, the up-down's buddy and
// the button's image list. None of the program's own work (its handlers, scaling, measuring).

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "ui/core/form1_layout.h"
#include "ui/win32/common_controls.h"
#include "ui/win32/handles.h"
#include "ui/win32/ok_glyph.h"
#include "ui/win32/window_font.h"

namespace {

// One row for CreateWindowExW. The rectangle's right and bottom fields hold a width and a height,
// so functions that expect real edges don't apply: {8, 21, 77, 13} ends at x = 85, not 77.
struct Control {
    const wchar_t* className;
    const wchar_t* text;
    DWORD style;
    DWORD exStyle;
    RECT rect;  // left, top, width, height
};

// Closing the window reaches DefWindowProcW, which destroys it; the WM_DESTROY that follows posts
// the quit message that ends the loop in wWinMain.
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int showCommand) {
    // The common controls, loaded as the program loads them (from the system folder only).
    tavolix::win32::RegisterControlClasses();

    WNDCLASSEXW windowClass{};
    // RegisterClassExW refuses a structure whose size field is not filled in.
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): a system colour's brush is named so.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"BareWindow";
    RegisterClassExW(&windowClass);

    // Without WS_VISIBLE the window stays hidden until ShowWindow, after every control is in
    // place. WS_CLIPCHILDREN keeps the background from being painted over the controls.
    constexpr DWORD kStyle =
        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    // The client area's size, grown outwards to the whole frame. Left and top turn negative, so
    // the size is a difference: with borders 3 wide, 513 - (-3) = 516.
    RECT frame{0, 0, 510, 134};
    AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    const HWND window = CreateWindowExW(0, L"BareWindow", L"Bare window", kStyle, 172, 115,
                                        frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                        nullptr, instance, nullptr);

    constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
    // TBM_SETTICFREQ works only with TBS_AUTOTICKS, and TBM_SETTHUMBLENGTH only with
    // TBS_FIXEDLENGTH.
    constexpr DWORD kTrackBar = kChild | TBS_AUTOTICKS | TBS_FIXEDLENGTH;
    // Nineteen rows for eighteen controls, as the spin field takes two: an edit ending at x = 96 +
    // 41 = 137 and the up-down starting there. That edit must be the first edit in the table and
    // come before the up-down, since the loop below pairs them by order.
    const Control controls[] = {
        {WC_STATICW, L"Размер ячейки", kChild, 0, {8, 21, 77, 13}},
        {WC_EDITW, L"20", kChild | WS_TABSTOP, WS_EX_CLIENTEDGE, {96, 16, 41, 22}},
        {UPDOWN_CLASSW, nullptr, kChild, 0, {137, 16, 16, 22}},
        {WC_BUTTONW, L"Рисовать бордюры", kChild | BS_AUTOCHECKBOX, 0, {8, 48, 145, 17}},
        {WC_BUTTONW, L"Бордюр с одной стороны", kChild | BS_AUTOCHECKBOX, 0, {8, 72, 145, 17}},
        {WC_BUTTONW, L"Создать поле", kChild | BS_DEFPUSHBUTTON, 0, {8, 96, 145, 25}},
        {WC_STATICW, nullptr, kChild | SS_BLACKFRAME, 0, {200, 8, 81, 73}},
        {WC_STATICW, L"B", kChild, 0, {289, 12, 7, 13}},
        {WC_STATICW, L"G", kChild, 0, {289, 43, 8, 13}},
        {WC_STATICW, L"R", kChild, 0, {289, 76, 8, 13}},
        {TRACKBAR_CLASSW, nullptr, kTrackBar, 0, {296, 8, 169, 25}},
        {TRACKBAR_CLASSW, nullptr, kTrackBar, 0, {296, 40, 169, 25}},
        {TRACKBAR_CLASSW, nullptr, kTrackBar, 0, {296, 72, 169, 25}},
        {WC_STATICW, L"128", kChild, 0, {461, 8, 33, 17}},
        {WC_STATICW, L"128", kChild, 0, {461, 40, 33, 17}},
        {WC_STATICW, L"128", kChild, 0, {461, 72, 33, 17}},
        {WC_EDITW, L"$00808080", kChild, WS_EX_CLIENTEDGE, {200, 104, 89, 21}},
        {WC_BUTTONW, L"Считать", kChild, 0, {288, 104, 57, 22}},
        {WC_EDITW, L"8421504", kChild | ES_READONLY, WS_EX_CLIENTEDGE, {408, 104, 89, 21}},
    };
    // The controls use the font and the image list without owning them, so both are declared here
    // to outlast the message loop.
    const tavolix::win32::FontHandle font =
        tavolix::win32::CreateWindowFont(USER_DEFAULT_SCREEN_DPI);
    const tavolix::win32::ImageListHandle glyph = tavolix::win32::CreateOkGlyph(16);
    HWND edit = nullptr;
    for (const Control& control : controls) {
        const HWND child =
            CreateWindowExW(control.exStyle, control.className, control.text, control.style,
                            control.rect.left, control.rect.top, control.rect.right,
                            control.rect.bottom, window, nullptr, instance, nullptr);
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
        // A view compares the class names by their characters; comparing the bare pointers would
        // depend on where the literals are stored.
        const std::wstring_view className = control.className;
        if (className == TRACKBAR_CLASSW) {
            // The range goes before the position, which is clipped to it: under the default range
            // of 0 to 100, a start of 128 would become 100.
            SendMessageW(child, TBM_SETRANGEMIN, FALSE, tavolix::kTrackBarMin);
            SendMessageW(child, TBM_SETRANGEMAX, FALSE, tavolix::kTrackBarMax);
            SendMessageW(child, TBM_SETTICFREQ, tavolix::kTrackBarTickFrequency, 0);
            SendMessageW(child, TBM_SETTHUMBLENGTH, tavolix::kTrackBarThumbLength, 0);
            SendMessageW(child, TBM_SETPOS, TRUE, tavolix::kTrackBarStart);
        } else if (className == UPDOWN_CLASSW) {
            // With no UDS_SETBUDDYINT in its style, the up-down leaves the edit's text at "20"
            // when its arrows are pressed.
            SendMessageW(child, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
        } else if (className == WC_EDITW && edit == nullptr) {
            edit = child;
        } else if (className == WC_BUTTONW && (control.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            // Button types are numbers, not flags, hence the mask in the condition:
            // BS_AUTOCHECKBOX (3) contains the bit of BS_DEFPUSHBUTTON (1), so a plain bit test
            // would give the check boxes the glyph too. The margin leaves 4 pixels to the right of
            // the image, before the caption.
            BUTTON_IMAGELIST imageList{glyph.get(), {0, 0, 4, 0}, BUTTON_IMAGELIST_ALIGN_LEFT};
            SendMessageW(child, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&imageList));
        }
    }

    ShowWindow(window, showCommand);
    MSG message;
    // GetMessageW returns 0 for the quit message and -1 on failure, so testing for above zero ends
    // the loop on both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
