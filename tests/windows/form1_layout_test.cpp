// The Windows window as it opens, inside the test's process: its caption, place and border,
// where every control stands and what it shows, the sliders' settings, the start state, the
// focus order and the default button.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "form1_window_fixture.h"
#include "support/up_down.h"
#include "text/utf16.h"
#include "ui/core/form1_layout.h"
#include "ui/win32/pointer_integer.h"
#include "ui/win32/window_text.h"

namespace tavolix::win32 {
namespace {

using tavolix::testing::PumpMessages;

TEST_F(Form1WindowTest, WindowHasItsCaptionClientAreaPlaceAndBorder) {
    EXPECT_EQ(WindowTextUtf8(form_.Handle()), "Tavolix");
    RECT client;
    GetClientRect(form_.Handle(), &client);
    EXPECT_EQ(client.right, 510);
    EXPECT_EQ(client.bottom, 134);
    RECT outer;
    GetWindowRect(form_.Handle(), &outer);
    EXPECT_EQ(outer.left, 172);
    EXPECT_EQ(outer.top, 115);

    const auto style = static_cast<DWORD>(GetWindowLongPtrW(form_.Handle(), GWL_STYLE));
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
              static_cast<DWORD>(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_EQ(style & WS_THICKFRAME, 0u) << "the border must not resize";
    EXPECT_NE(style & WS_CLIPCHILDREN, 0u) << "a redraw of the window must spare its controls";
    EXPECT_EQ(GetClassLongPtrW(form_.Handle(), GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);

    LOGFONTW font{};
    const auto handle =
        PointerFromInteger<HFONT>(SendMessageW(Control("Label1"), WM_GETFONT, 0, 0));
    ASSERT_NE(GetObjectW(handle, sizeof font, &font), 0);
    EXPECT_EQ(font.lfHeight, -11);
    EXPECT_EQ(Utf8FromWide(font.lfFaceName), "MS Sans Serif");
}

TEST_F(Form1WindowTest, EveryControlHasItsRectangleAndCaption) {
    struct Placed {
        const char* name;
        ControlRect rect;
        const char* caption;
    };
    const Placed expected[] = {
        {"Label1", {8, 21, 77, 13}, "Размер ячейки"},
        {"SpinEdit1", {96, 16, 57, 22}, ""},
        {"CheckBox1", {8, 48, 145, 17}, "Рисовать бордюры"},
        {"CheckBox2", {8, 72, 145, 17}, "Бордюр с одной стороны"},
        {"BitBtn1", {8, 96, 145, 25}, "Создать поле"},
        {"Shape1", {200, 8, 81, 73}, ""},
        {"Label5", {289, 12, 7, 13}, "B"},
        {"Label6", {289, 43, 8, 13}, "G"},
        {"Label7", {289, 76, 8, 13}, "R"},
        {"TrackBar1", {296, 8, 169, 25}, ""},
        {"TrackBar2", {296, 40, 169, 25}, ""},
        {"TrackBar3", {296, 72, 169, 25}, ""},
        {"Label2", {461, 8, 33, 17}, ""},
        {"Label3", {461, 40, 33, 17}, ""},
        {"Label4", {461, 72, 33, 17}, ""},
        {"Edit1", {200, 104, 89, 21}, ""},
        {"BitBtn2", {288, 104, 57, 22}, "Считать"},
        {"Edit2", {408, 104, 89, 21}, ""},
    };
    ASSERT_EQ(std::size(expected), kForm1Layout.size());
    for (const Placed& placed : expected) {
        SCOPED_TRACE(placed.name);
        const HWND control = Control(placed.name);
        ASSERT_NE(control, nullptr);
        const auto layout =
            std::ranges::find(kForm1Layout, std::string_view(placed.name), &ControlLayout::name);
        ASSERT_NE(layout, kForm1Layout.end());
        const ControlKind kind = layout->kind;
        RECT rect = ClientRectOf(control);
        if (kind == ControlKind::kSpinField) {
            // The edit and its up-down share the field's box.
            const RECT buttons = ClientRectOf(testing::UpDownOf(form_.Handle()));
            EXPECT_EQ(buttons.top, rect.top);
            EXPECT_EQ(buttons.bottom, rect.bottom);
            rect.right = buttons.right;
        }
        if ((kind == ControlKind::kLabel && !layout->caption.empty()) ||
            kind == ControlKind::kCheckBox) {
            // A caption label or a check box may grow to its text, from its place.
            EXPECT_EQ(rect.left, placed.rect.left);
            EXPECT_EQ(rect.top, placed.rect.top);
            EXPECT_GE(rect.right - rect.left, placed.rect.width);
            EXPECT_GE(rect.bottom - rect.top, placed.rect.height);
        } else {
            EXPECT_TRUE(SameRect(rect, placed.rect)) << Describe(rect);
        }
        if (*placed.caption != '\0') {
            EXPECT_EQ(WindowTextUtf8(control), placed.caption);
        }
    }
}

TEST_F(Form1WindowTest, StartsFilledFromTheSliders) {
    EXPECT_EQ(Text("SpinEdit1"), "20");
    for (const char* label : {"Label2", "Label3", "Label4"}) {
        EXPECT_EQ(Text(label), "128") << label;
    }
    EXPECT_EQ(Text("Edit1"), "$00808080");
    EXPECT_EQ(Text("Edit2"), "8421504");
    const auto readOnly = GetWindowLongPtrW(Control("Edit2"), GWL_STYLE) & ES_READONLY;
    EXPECT_NE(readOnly, 0);
}

TEST_F(Form1WindowTest, FocusGoesToTheSpinFieldWhenShown) {
    form_.Show(SW_SHOW);
    PumpMessages();
    EXPECT_EQ(GetFocus(), Control("SpinEdit1"));
    EXPECT_EQ(Text("Edit1"), "$00808080") << "FormShow repeats the colour outputs";
}

TEST_F(Form1WindowTest, SlidersHaveTheirSettings) {
    for (const char* name : {"TrackBar1", "TrackBar2", "TrackBar3"}) {
        SCOPED_TRACE(name);
        const HWND trackBar = Control(name);
        EXPECT_EQ(SendMessageW(trackBar, TBM_GETRANGEMIN, 0, 0), 0);
        EXPECT_EQ(SendMessageW(trackBar, TBM_GETRANGEMAX, 0, 0), 255);
        EXPECT_EQ(SendMessageW(trackBar, TBM_GETPOS, 0, 0), 128);
        EXPECT_EQ(SendMessageW(trackBar, TBM_GETLINESIZE, 0, 0), 1);
        EXPECT_EQ(SendMessageW(trackBar, TBM_GETPAGESIZE, 0, 0), 2);
        EXPECT_EQ(SendMessageW(trackBar, TBM_GETTHUMBLENGTH, 0, 0), 15);
        const auto style = GetWindowLongPtrW(trackBar, GWL_STYLE);
        EXPECT_EQ(style & (TBS_VERT | TBS_TOP), 0) << "horizontal, ticks below";
        EXPECT_NE(style & TBS_AUTOTICKS, 0);
        // Ticks between the ends, every 10 positions.
        const auto ticks = SendMessageW(trackBar, TBM_GETNUMTICS, 0, 0);
        EXPECT_EQ(ticks, 2 + 25);
        for (WPARAM i = 0; i + 2 < static_cast<WPARAM>(ticks); ++i) {
            EXPECT_EQ(SendMessageW(trackBar, TBM_GETTIC, i, 0) % 10, 0) << i;
        }
    }
}

TEST_F(Form1WindowTest, TabGoesThroughTheFocusOrderAndBitBtn1IsTheDefault) {
    HWND control = Control(kForm1FocusOrder.front());
    for (std::size_t i = 1; i <= kForm1FocusOrder.size(); ++i) {
        const Form1Control next = kForm1FocusOrder[i % kForm1FocusOrder.size()];
        control = GetNextDlgTabItem(form_.Handle(), control, FALSE);
        EXPECT_EQ(control, Control(next)) << "after " << LayoutOf(kForm1FocusOrder[i - 1]).name;
    }
    const auto defaultId = SendMessageW(form_.Handle(), DM_GETDEFID, 0, 0);
    EXPECT_EQ(HIWORD(defaultId), DC_HASDEFID);
    EXPECT_EQ(LOWORD(defaultId), GetDlgCtrlID(Control("BitBtn1")));

    BUTTON_IMAGELIST glyph{};
    SendMessageW(Control("BitBtn1"), BCM_GETIMAGELIST, 0, reinterpret_cast<LPARAM>(&glyph));
    EXPECT_NE(glyph.himl, nullptr) << "BitBtn1 shows the OK image list";
    BUTTON_IMAGELIST none{};
    SendMessageW(Control("BitBtn2"), BCM_GETIMAGELIST, 0, reinterpret_cast<LPARAM>(&none));
    EXPECT_EQ(none.himl, nullptr);
}

}  // namespace
}  // namespace tavolix::win32
