// The Windows window's swatch and the system's colours: its outline, black or in high contrast
// the window text colour, and a change of the system's colours passed on to the common controls.

#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "form1_window_fixture.h"
#include "support/up_down.h"
#include "ui/core/form1_layout.h"
#include "ui/win32/common_controls.h"
#include "ui/win32/handles.h"
#include "ui/win32/pointer_integer.h"
#include "ui/win32/swatch.h"

namespace tavolix::win32 {
namespace {

using tavolix::testing::PumpMessages;

// Counts one message as it reaches a control.
struct MessageCount {
    UINT message;
    int count = 0;
};

LRESULT CALLBACK CountMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                              UINT_PTR /*id*/, DWORD_PTR data) {
    auto* counted = PointerFromInteger<MessageCount*>(data);
    if (message == counted->message) {
        ++counted->count;
    }
    return CommonControls().defSubclassProc(control, message, wParam, lParam);
}

// The system tells only top-level windows of new colours; the window passes it on to the common
// controls and repaints the swatch.
TEST_F(Form1WindowTest, SystemColourChangeReachesTheCommonControlsAndTheSwatch) {
    form_.Show(SW_SHOW);
    PumpMessages();
    const std::array<HWND, 4> commonControls = {Control("TrackBar1"), Control("TrackBar2"),
                                                Control("TrackBar3"),
                                                testing::UpDownOf(form_.Handle())};
    std::array<MessageCount, 4> counts;
    for (std::size_t i = 0; i < commonControls.size(); ++i) {
        counts[i].message = WM_SYSCOLORCHANGE;
        CommonControls().setWindowSubclass(commonControls[i], CountMessage, 1,
                                           reinterpret_cast<DWORD_PTR>(&counts[i]));
    }
    const HWND swatch = Control("Shape1");
    ValidateRect(swatch, nullptr);

    SendMessageW(form_.Handle(), WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_NE(GetUpdateRect(swatch, nullptr, FALSE), FALSE) << "the swatch is to be repainted";
    for (std::size_t i = 0; i < commonControls.size(); ++i) {
        EXPECT_EQ(counts[i].count, 1) << "control " << i << " of TrackBar1-3 and the up-down";
        CommonControls().removeWindowSubclass(commonControls[i], CountMessage, 1);
    }
    PumpMessages();
}

// The swatch's outline: black, and in high contrast the window text colour. Wine keeps high
// contrast off (SPI_SETHIGHCONTRAST fails), so the test draws the swatch itself in both modes.
TEST(SwatchOutlineTest, IsBlackOrInHighContrastTheWindowTextColour) {
    const SystemColour text(COLOR_WINDOWTEXT, RGB(255, 255, 0));
    const COLORREF fill = RGB(0, 0, 200);
    struct OutlineCase {
        bool highContrast;
        COLORREF outline;
    };
    for (const OutlineCase& c :
         {OutlineCase{false, RGB(0, 0, 0)}, OutlineCase{true, RGB(255, 255, 0)}}) {
        SCOPED_TRACE(c.highContrast ? "high contrast" : "normal");
        const WindowDeviceContext screen(GetDC(nullptr), DeviceContextReleaser{nullptr});
        const MemoryDeviceContext memory(CreateCompatibleDC(screen.get()));
        const BitmapHandle bitmap(CreateCompatibleBitmap(screen.get(), 10, 8));
        const HGDIOBJ previous = SelectObject(memory.get(), bitmap.get());
        PaintSwatch(memory.get(), RECT{0, 0, 10, 8}, fill, c.highContrast);
        EXPECT_EQ(GetPixel(memory.get(), 0, 0), c.outline);
        EXPECT_EQ(GetPixel(memory.get(), 9, 7), c.outline);
        EXPECT_EQ(GetPixel(memory.get(), 5, 4), fill);
        SelectObject(memory.get(), previous);
    }
}

// The swatch asks whether high contrast is on as the window starts and again on each change of
// the system's colours, which the system sends the window when the user switches it; its outline
// follows. Wine refuses to switch high contrast (SPI_SETHIGHCONTRAST), so the window asks a
// stand-in for the system.
TEST(SwatchOutlineTest, FollowsHighContrastSwitchedOnAndOff) {
    const ControlClasses controlClasses;
    const SystemColour text(COLOR_WINDOWTEXT, RGB(255, 255, 0));
    const auto outline = [](bool highContrast) {
        return highContrast ? RGB(255, 255, 0) : RGB(0, 0, 0);
    };
    // Whether high contrast is on as the window starts, then after each change.
    for (const std::vector<bool>& switches :
         {std::vector{false, true, false}, std::vector{true, false}}) {
        bool highContrast = switches.front();
        Form1Window form(GetModuleHandleW(nullptr), nullptr, nullptr,
                         [&highContrast] { return highContrast; });
        form.Show(SW_SHOW);
        PumpMessages();
        for (std::size_t step = 0; step < switches.size(); ++step) {
            SCOPED_TRACE("step " + std::to_string(step) + ", high contrast " +
                         (switches[step] ? "on" : "off"));
            if (step > 0) {
                highContrast = switches[step];
                SendMessageW(form.Handle(), WM_SYSCOLORCHANGE, 0, 0);
                PumpMessages();
            }
            const std::vector<std::uint32_t> pixels =
                ShownPixels(form.ChildWindow(Form1Control::Shape1));
            ASSERT_FALSE(pixels.empty());
            EXPECT_EQ(ColourOf(pixels.front()), outline(switches[step]));
            EXPECT_EQ(ColourOf(pixels.back()), outline(switches[step]));
        }
    }
}

}  // namespace
}  // namespace tavolix::win32
