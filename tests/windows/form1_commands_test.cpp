// The Windows window at work, inside the test's process: slider keys and drags, the read
// command and its redrawn thumbs, and Enter in every kind of control.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "field/field_image_file.h"
#include "form1_window_fixture.h"

namespace tavolix::win32 {
namespace {

using tavolix::testing::PumpMessages;

// The user's movement runs the slider's handler on every notification, also one that leaves
// the slider where it was.
TEST_F(Form1WindowTest, SliderKeysRunTheHandlerEvenWithoutMoving) {
    const HWND red = Control("TrackBar3");
    PressKey(red, VK_RIGHT);
    EXPECT_EQ(Position("TrackBar3"), 129);
    EXPECT_EQ(Text("Label4"), "129");
    EXPECT_EQ(Text("Edit1"), "$00808081");
    PressKey(red, VK_NEXT);
    EXPECT_EQ(Position("TrackBar3"), 131) << "Page Down moves by 2";
    PressKey(red, VK_END);
    EXPECT_EQ(Text("Label4"), "255");

    SetWindowTextW(Control("Edit1"), L"typed");
    PressKey(red, VK_END);
    EXPECT_EQ(Position("TrackBar3"), 255);
    EXPECT_EQ(Text("Edit1"), "$008080FF") << "the handler ran though the slider stayed";
}

// While the thumb is dragged, the colour follows it, not only once the button is let go.
TEST_F(Form1WindowTest, DraggingAThumbShowsTheColourBeforeRelease) {
    const HWND red = Control("TrackBar3");
    RECT thumb;
    SendMessageW(red, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    const int y = (thumb.top + thumb.bottom) / 2;
    SendMessageW(red, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM((thumb.left + thumb.right) / 2, y));
    RECT client;
    GetClientRect(red, &client);
    SendMessageW(red, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.right - 1, y));
    PumpMessages();

    EXPECT_EQ(Position("TrackBar3"), 255);
    EXPECT_EQ(Text("Label4"), "255");
    EXPECT_EQ(Text("Edit1"), "$008080FF");
    EXPECT_EQ(Text("Edit2"), "8421631");
    SendMessageW(red, WM_LBUTTONUP, 0, MAKELPARAM(client.right - 1, y));
    PumpMessages();
}

// Enter as the window's message loop sees it: the dialog manager gives it to the default
// button, to a focused push button, or leaves it to a control that keeps it.
TEST_F(Form1WindowTest, EnterPressesTheButtonTheFocusedControlCallsFor) {
    form_.Show(SW_SHOW);
    PumpMessages();
    const std::filesystem::path image(FieldImagePath());
    const auto pressEnter = [this](std::string_view focused) {
        SetFocus(Control(focused));
        MSG message{Control(focused), WM_KEYDOWN, VK_RETURN, 1, 0, {}};
        if (!IsDialogMessageW(form_.Handle(), &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        PumpMessages();
    };
    for (const char* focused : {"TrackBar1", "CheckBox1", "Edit1", "Edit2", "BitBtn1"}) {
        std::filesystem::remove(image);
        pressEnter(focused);
        EXPECT_TRUE(std::filesystem::exists(image)) << "Enter in " << focused;
    }

    std::filesystem::remove(image);
    SetWindowTextW(Control("Edit1"), L"255");
    pressEnter("BitBtn2");
    EXPECT_EQ(Text("Label4"), "255") << "a focused push button takes Enter itself";
    pressEnter("SpinEdit1");
    EXPECT_FALSE(std::filesystem::exists(image))
        << "neither BitBtn2 nor the spin field runs the grid";
}

TEST_F(Form1WindowTest, ReadCommandMovesTheSlidersAndKeepsTheTypedValue) {
    SetWindowTextW(Control("Edit1"), L"$12345678");
    SendMessageW(Control("BitBtn2"), BM_CLICK, 0, 0);
    PumpMessages();
    EXPECT_EQ(Position("TrackBar1"), 0x34);
    EXPECT_EQ(Position("TrackBar2"), 0x56);
    EXPECT_EQ(Position("TrackBar3"), 0x78);
    EXPECT_EQ(Text("Label2"), "52");
    EXPECT_EQ(Text("Edit1"), "$00345678");
    EXPECT_EQ(Text("Edit2"), "305419896");

    // Nothing moves: the typed text stays.
    SetWindowTextW(Control("Edit1"), L"3430008");
    SendMessageW(Control("BitBtn2"), BM_CLICK, 0, 0);
    PumpMessages();
    EXPECT_EQ(Text("Edit1"), "3430008");
}

// The thumbs are drawn where the read command puts them, not left where they were.
TEST_F(Form1WindowTest, ReadCommandRedrawsTheThumbs) {
    form_.Show(SW_SHOW);
    PumpMessages();
    const std::array<const char*, 3> names = {"TrackBar1", "TrackBar2", "TrackBar3"};
    std::array<std::vector<std::uint32_t>, 3> before;
    for (std::size_t i = 0; i < names.size(); ++i) {
        before[i] = ShownPixels(Control(names[i]));
    }
    SetWindowTextW(Control("Edit1"), L"255");  // from 128 each to 0, 0 and 255
    SendMessageW(Control("BitBtn2"), BM_CLICK, 0, 0);
    PumpMessages();

    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const HWND trackBar = Control(names[i]);
        const auto shown = ShownPixels(trackBar);
        EXPECT_FALSE(shown == before[i]) << "the thumb stayed where it was";
        RedrawWindow(trackBar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        EXPECT_TRUE(ShownPixels(trackBar) == shown) << "a full redraw shows something else";
    }
}

}  // namespace
}  // namespace tavolix::win32
