// The focus shown in the Windows window: the focus rectangle an arrow key brings back after a
// click hid it, and every stop of the focus order looking different once Tab has brought the
// focus to it, also while the labels over the sliders' ends paint again.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "form1_window_fixture.h"
#include "ui/core/form1_layout.h"
#include "ui/win32/common_controls.h"
#include "ui/win32/pointer_integer.h"

namespace tavolix::win32 {
namespace {

using tavolix::testing::PumpMessages;

// The changes of the focus cues the window is asked for.
LRESULT CALLBACK RecordUiStateChange(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR /*id*/, DWORD_PTR data) {
    if (message == WM_CHANGEUISTATE) {
        PointerFromInteger<std::vector<WPARAM>*>(data)->push_back(wParam);
    }
    return CommonControls().defSubclassProc(window, message, wParam, lParam);
}

// An arrow key that moves the focus from a button or check box shows the focus rectangle, as
// Tab does, also once a click has hidden it. Wine keeps no such state (WM_QUERYUISTATE always
// answers 0): there the test sees the window asked to show the cues.
TEST_F(Form1WindowTest, ArrowKeysShowTheFocusRectangleAfterAClickHidIt) {
    form_.Show(SW_SHOW);
    PumpMessages();
    const auto focusHidden = [this] {
        return (SendMessageW(form_.Handle(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) != 0;
    };
    std::vector<WPARAM> changes;
    CommonControls().setWindowSubclass(form_.Handle(), RecordUiStateChange, 1,
                                       reinterpret_cast<DWORD_PTR>(&changes));
    for (const char* name : {"CheckBox1", "BitBtn1", "BitBtn2"}) {
        for (const WPARAM key : std::array<WPARAM, 2>{VK_DOWN, VK_LEFT}) {
            SCOPED_TRACE(std::string(name) + (key == VK_DOWN ? " Down" : " Left"));
            SetFocus(Control(name));
            // What a click does to the cues.
            SendMessageW(form_.Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0);
            const bool systemKeepsCues = focusHidden();
            changes.clear();
            PressKey(Control(name), key);
            EXPECT_NE(GetFocus(), Control(name)) << "the arrow moved the focus";
            EXPECT_TRUE(std::ranges::find(changes, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS)) !=
                        changes.end())
                << "the window was not asked to show the focus rectangle";
            if (systemKeepsCues) {
                EXPECT_FALSE(focusHidden());
            }
        }
    }
    CommonControls().removeWindowSubclass(form_.Handle(), RecordUiStateChange, 1);
}

// Tab as the window's message loop sees it: the dialog manager moves the focus on.
void PressTab(HWND form) {
    MSG message{GetFocus(), WM_KEYDOWN, VK_TAB, 1, 0, {}};
    if (!IsDialogMessageW(form, &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    PumpMessages();
}

class Form1FocusTest : public Form1WindowTest {
  protected:
    // Brings the focus to every stop of the focus order by Tab, from the one before it, the spin
    // field last, from the last check box; `check` gets the stop and its pixels just before.
    template <typename Check>
    void TabToEveryStop(Check check) {
        form_.Show(SW_SHOW);
        PumpMessages();
        ASSERT_EQ(GetFocus(), Control(kForm1FocusOrder.front()));
        for (std::size_t i = 1; i <= kForm1FocusOrder.size(); ++i) {
            const Form1Control stop = kForm1FocusOrder[i % kForm1FocusOrder.size()];
            SCOPED_TRACE(LayoutOf(stop).name);
            const auto before = ShownPixels(Control(stop));
            PressTab(form_.Handle());
            ASSERT_EQ(GetFocus(), Control(stop));
            // The caret's blinking aside: a text box shows its focus by its selection.
            HideCaret(Control(stop));
            check(stop, before);
        }
    }
};

TEST_F(Form1FocusTest, TabShowsTheFocusOnEveryStop) {
    TabToEveryStop([this](Form1Control stop, const std::vector<std::uint32_t>& before) {
        EXPECT_FALSE(ShownPixels(Control(stop)) == before)
            << "the control looks the same with the focus";
    });
}

// What the focused control shows stays while a label that lies over a slider's end paints
// again: a value label, as each does with every step of its slider, over the right end; a
// caption label, whose box may reach into its slider's first column (G's and R's do), over the
// left end. None paints over it.
TEST_F(Form1FocusTest, LabelsPaintedAgainLeaveTheFocusShown) {
    struct Case {
        const char* kind;
        std::array<const char*, 3> labels;
    };
    for (const Case& group : {Case{"value label", {"Label2", "Label3", "Label4"}},
                              Case{"caption label", {"Label5", "Label6", "Label7"}}}) {
        SCOPED_TRACE(group.kind);
        TabToEveryStop([&](Form1Control stop, const std::vector<std::uint32_t>& /*before*/) {
            const auto focused = ShownPixels(Control(stop));
            for (const char* label : group.labels) {
                RedrawWindow(Control(label), nullptr, nullptr,
                             RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            }
            EXPECT_TRUE(ShownPixels(Control(stop)) == focused)
                << "a " << group.kind << " painted over it";
        });
    }
}

}  // namespace
}  // namespace tavolix::win32
