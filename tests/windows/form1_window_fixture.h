#pragma once

// The Windows window inside a test program, shared by the tests of its parts: a fixture that
// makes it hidden on its own controls, the user's keys as they reach a control, and the control's
// pixels as the screen shows them.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/form1_control_named.h"
#include "support/pump_messages.h"
#include "ui/core/form1_layout.h"
#include "ui/win32/common_controls.h"
#include "ui/win32/form1_window.h"
#include "ui/win32/handles.h"
#include "ui/win32/pointer_integer.h"
#include "ui/win32/window_text.h"

namespace tavolix::win32 {

inline RECT ClientRectOf(HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

inline bool SameRect(const RECT& rect, const ControlRect& expected) {
    return rect.left == expected.left && rect.top == expected.top &&
           rect.right - rect.left == expected.width && rect.bottom - rect.top == expected.height;
}

inline std::string Describe(const RECT& rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
           std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top);
}

// A key as the user's press reaches the focused control: down, its character, up.
inline void PressKey(HWND control, WPARAM key) {
    SendMessageW(control, WM_KEYDOWN, key, 1);
    SendMessageW(control, WM_KEYUP, key, 0xC0000001);
    tavolix::testing::PumpMessages();
}

inline void TypeCharacter(HWND control, wchar_t character) {
    SendMessageW(control, WM_CHAR, character, 1);
    tavolix::testing::PumpMessages();
}

// The control's client area as the screen shows it, one 32-bit pixel each.
inline std::vector<std::uint32_t> ShownPixels(HWND control) {
    RECT client;
    GetClientRect(control, &client);
    BITMAPINFO info{};
    info.bmiHeader = {
        sizeof(BITMAPINFOHEADER), client.right, -client.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    const WindowDeviceContext screen(GetDC(control), DeviceContextReleaser{control});
    const MemoryDeviceContext memory(CreateCompatibleDC(screen.get()));
    void* bits = nullptr;
    const BitmapHandle bitmap(
        CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const HGDIOBJ previous = SelectObject(memory.get(), bitmap.get());
    BitBlt(memory.get(), 0, 0, client.right, client.bottom, screen.get(), 0, 0, SRCCOPY);
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> pixels(
        first, first + static_cast<std::ptrdiff_t>(client.right) * client.bottom);
    SelectObject(memory.get(), previous);
    return pixels;
}

// A pixel of ShownPixels as a colour.
inline COLORREF ColourOf(std::uint32_t pixel) {
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

struct ControlClasses {
    ControlClasses() { RegisterControlClasses(); }
};

class Form1WindowTest : public ::testing::Test {
  protected:
    // The window stays hidden unless a test shows it: under Wine, every window shown on the
    // X display costs about two seconds to map and withdraw.
    void SetUp() override { tavolix::testing::PumpMessages(); }

    [[nodiscard]] HWND Control(Form1Control control) const { return form_.ChildWindow(control); }
    [[nodiscard]] HWND Control(std::string_view name) const {
        return Control(testing::Form1ControlNamed(name).value());
    }
    [[nodiscard]] std::string Text(std::string_view name) const {
        return WindowTextUtf8(Control(name));
    }
    [[nodiscard]] int Position(std::string_view trackBar) const {
        return static_cast<int>(SendMessageW(Control(trackBar), TBM_GETPOS, 0, 0));
    }
    [[nodiscard]] HFONT FontOf(std::string_view name) const {
        return PointerFromInteger<HFONT>(SendMessageW(Control(name), WM_GETFONT, 0, 0));
    }
    // Every control's box, font and caption as the layout has them at that DPI (in
    // form1_scaling_test.cpp, the one program that checks the layout at more than one DPI).
    void ExpectLaidOutAt(UINT dpi) const;

    ControlClasses controlClasses_;
    Form1Window form_{GetModuleHandleW(nullptr), nullptr, nullptr};
};

// The work area of the window's monitor: the monitor less the task bar and desktop toolbars.
inline RECT WorkAreaOf(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    EXPECT_NE(GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor), 0);
    return monitor.rcWork;
}

inline bool Contains(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// A system colour set for the test's length, then put back.
class SystemColour {
  public:
    SystemColour(int element, COLORREF colour) : element_(element), old_(GetSysColor(element)) {
        SetSysColors(1, &element_, &colour);
    }
    SystemColour(const SystemColour&) = delete;
    SystemColour& operator=(const SystemColour&) = delete;
    ~SystemColour() { SetSysColors(1, &element_, &old_); }

  private:
    int element_;
    COLORREF old_;
};

}  // namespace tavolix::win32
