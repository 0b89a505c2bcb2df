// The cell-size field of the Windows window, inside the test's process: the characters it takes,
// its steps by key and by its up-down's buttons, and its value brought into range when the focus
// leaves.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string_view>

#include "form1_window_fixture.h"
#include "support/up_down.h"
#include "text/utf16.h"

namespace tavolix::win32 {
namespace {

using tavolix::testing::PumpMessages;

TEST_F(Form1WindowTest, SpinFieldTakesOnlyNumberCharacters) {
    const HWND spin = Control("SpinEdit1");
    SetFocus(spin);
    SetWindowTextW(spin, L"");
    for (const wchar_t character : std::wstring_view(L"1a+- x2\r")) {
        TypeCharacter(spin, character);
    }
    EXPECT_EQ(Text("SpinEdit1"), "1+-2");
    TypeCharacter(spin, L'\b');
    EXPECT_EQ(Text("SpinEdit1"), "1+-") << "editing keys work";
}

TEST_F(Form1WindowTest, SpinFieldStepsByOneWithinTheRange) {
    const HWND spin = Control("SpinEdit1");
    SetFocus(spin);
    struct StepCase {
        const wchar_t* text;
        WPARAM key;
        const char* expected;
    };
    const StepCase cases[] = {
        {L"20", VK_UP, "21"}, {L"20", VK_DOWN, "19"}, {L"35", VK_UP, "35"},  {L"10", VK_DOWN, "10"},
        {L"99", VK_UP, "35"}, {L"99", VK_DOWN, "35"}, {L"abc", VK_UP, "11"},
    };
    for (const StepCase& c : cases) {
        SetWindowTextW(spin, c.text);
        PressKey(spin, c.key);
        EXPECT_EQ(Text("SpinEdit1"), c.expected) << Utf8FromWide(c.text);
    }
    // The up-down's own buttons, clicked: one step each.
    SetWindowTextW(spin, L"20");
    RECT buttons;
    GetClientRect(testing::UpDownOf(form_.Handle()), &buttons);
    const LPARAM upper = MAKELPARAM(buttons.right / 2, buttons.bottom / 4);
    SendMessageW(testing::UpDownOf(form_.Handle()), WM_LBUTTONDOWN, MK_LBUTTON, upper);
    SendMessageW(testing::UpDownOf(form_.Handle()), WM_LBUTTONUP, 0, upper);
    PumpMessages();
    EXPECT_EQ(Text("SpinEdit1"), "21");
}

// Wine's up-down, with the pointer over it, takes a step of its own when the timer that lifts
// its pressed look after an arrow key runs out: the field must keep the key's one step.
TEST_F(Form1WindowTest, SpinFieldTakesNoStepOfItsOwnAfterAnArrowKey) {
    const HWND spin = Control("SpinEdit1");
    SetFocus(spin);
    SetWindowTextW(spin, L"20");
    RECT buttons;
    GetClientRect(testing::UpDownOf(form_.Handle()), &buttons);
    SendMessageW(testing::UpDownOf(form_.Handle()), WM_MOUSEMOVE, 0,
                 MAKELPARAM(buttons.right / 2, buttons.bottom * 3 / 4));
    PressKey(spin, VK_UP);
    EXPECT_EQ(Text("SpinEdit1"), "21");
    // Longer than any of the control's own timers.
    const ULONGLONG end = GetTickCount64() + 1000;
    while (GetTickCount64() < end) {
        PumpMessages();
        Sleep(10);
    }
    EXPECT_EQ(Text("SpinEdit1"), "21");
}

TEST_F(Form1WindowTest, SpinFieldClampsWhenTheFocusLeaves) {
    const HWND spin = Control("SpinEdit1");
    struct ClampCase {
        const wchar_t* typed;
        const char* afterwards;
    };
    const ClampCase cases[] = {{L"50", "35"}, {L"-3", "10"}, {L"25", "25"}, {L"abc", "abc"}};
    for (const ClampCase& c : cases) {
        SetFocus(spin);
        SetWindowTextW(spin, c.typed);
        SetFocus(Control("Edit1"));
        PumpMessages();
        EXPECT_EQ(Text("SpinEdit1"), c.afterwards) << Utf8FromWide(c.typed);
    }
}

}  // namespace
}  // namespace tavolix::win32
