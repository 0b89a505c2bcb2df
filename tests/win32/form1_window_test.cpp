// The Windows window on its own controls, inside the test's process: layout, captions, settings
// and focus order, the start state, and what each kind of control does with the messages the
// user's keys and clicks send it.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <ole2.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "field/field_image_file.h"
#include "support/form1_control_named.h"
#include "support/pump_messages.h"
#include "support/text_drag.h"
#include "support/up_down.h"
#include "text/utf16.h"
#include "ui/core/form1_layout.h"
#include "ui/win32/common_controls.h"
#include "ui/win32/dpi.h"
#include "ui/win32/form1_window.h"
#include "ui/win32/handles.h"
#include "ui/win32/pointer_integer.h"
#include "ui/win32/swatch.h"
#include "ui/win32/window_text.h"

namespace tavolix::win32 {
namespace {

using tavolix::testing::PumpMessages;

RECT ClientRectOf(HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool SameRect(const RECT& rect, const ControlRect& expected) {
    return rect.left == expected.left && rect.top == expected.top &&
           rect.right - rect.left == expected.width && rect.bottom - rect.top == expected.height;
}

std::string Describe(const RECT& rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
           std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top);
}

// A key as the user's press reaches the focused control: down, its character, up.
void PressKey(HWND control, WPARAM key) {
    SendMessageW(control, WM_KEYDOWN, key, 1);
    SendMessageW(control, WM_KEYUP, key, 0xC0000001);
    PumpMessages();
}

void TypeCharacter(HWND control, wchar_t character) {
    SendMessageW(control, WM_CHAR, character, 1);
    PumpMessages();
}

// The control's client area as the screen shows it, one 32-bit pixel each.
std::vector<std::uint32_t> ShownPixels(HWND control) {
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
COLORREF ColourOf(std::uint32_t pixel) {
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

struct ControlClasses {
    ControlClasses() { RegisterControlClasses(); }
};

class Form1WindowTest : public ::testing::Test {
  protected:
    // The window stays hidden unless a test shows it: under Wine, every window shown on the
    // X display costs about two seconds to map and withdraw.
    void SetUp() override { PumpMessages(); }

    [[nodiscard]] HWND Control(Form1Control control) const { return form_.Control(control); }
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
    // Every control's box, font and caption as the layout has them at that DPI.
    void ExpectLaidOutAt(UINT dpi) const;

    ControlClasses controlClasses_;
    Form1Window form_{GetModuleHandleW(nullptr), nullptr, nullptr};
};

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

void Form1WindowTest::ExpectLaidOutAt(UINT dpi) const {
    // Figures at each DPI the tests run at; a half pixel rounds up.
    struct Scaled {
        UINT dpi;
        SIZE client;
        int fontHeight;
        POINT label1;  // a caption label's place: it may grow from there
    };
    const Scaled figures[] = {
        {96, {510, 134}, -11, {8, 21}},
        {144, {765, 201}, -17, {12, 32}},
        {192, {1020, 268}, -22, {16, 42}},
    };
    const auto scaled = std::ranges::find(figures, dpi, &Scaled::dpi);
    ASSERT_NE(scaled, std::end(figures)) << "no figures for " << dpi << " dpi";
    RECT client;
    GetClientRect(form_.Handle(), &client);
    EXPECT_EQ(client.right, scaled->client.cx);
    EXPECT_EQ(client.bottom, scaled->client.cy);
    const RECT label1 = ClientRectOf(Control("Label1"));
    EXPECT_EQ(label1.left, scaled->label1.x);
    EXPECT_EQ(label1.top, scaled->label1.y);

    struct ScaledBox {
        UINT dpi;
        const char* name;
        ControlRect rect;
    };
    const ScaledBox boxes[] = {
        {96, "Shape1", {200, 8, 81, 73}},      {96, "TrackBar3", {296, 72, 169, 25}},
        {96, "BitBtn2", {288, 104, 57, 22}},   {96, "Edit2", {408, 104, 89, 21}},
        {144, "Shape1", {300, 12, 122, 110}},  {144, "TrackBar3", {444, 108, 254, 38}},
        {144, "BitBtn2", {432, 156, 86, 33}},  {144, "Edit2", {612, 156, 134, 32}},
        {192, "Shape1", {400, 16, 162, 146}},  {192, "TrackBar3", {592, 144, 338, 50}},
        {192, "BitBtn2", {576, 208, 114, 44}}, {192, "Edit2", {816, 208, 178, 42}},
    };
    for (const ScaledBox& box : boxes) {
        if (box.dpi == dpi) {
            const RECT rect = ClientRectOf(Control(box.name));
            EXPECT_TRUE(SameRect(rect, box.rect)) << box.name << " at " << Describe(rect);
        }
    }
    // The spin field's edit and up-down fill its box together.
    const ControlRect& spinBox = LayoutOf(Form1Control::SpinEdit1).rect;
    const RECT edit = ClientRectOf(Control("SpinEdit1"));
    const RECT buttons = ClientRectOf(testing::UpDownOf(form_.Handle()));
    EXPECT_EQ(edit.left, Scale(spinBox.left, dpi));
    EXPECT_EQ(buttons.right, Scale(spinBox.left + spinBox.width, dpi));
    EXPECT_GT(edit.right, buttons.left) << "the up-down stands over the edit's border";
    EXPECT_EQ(buttons.top, edit.top);
    EXPECT_EQ(buttons.bottom, edit.bottom);
    EXPECT_EQ(SendMessageW(Control("TrackBar1"), TBM_GETTHUMBLENGTH, 0, 0), Scale(15, dpi));

    const HFONT font = FontOf("Label1");
    LOGFONTW logFont{};
    ASSERT_NE(GetObjectW(font, sizeof logFont, &logFont), 0);
    EXPECT_EQ(logFont.lfHeight, scaled->fontHeight);
    for (const ControlLayout& layout : kForm1Layout) {
        if (layout.kind != ControlKind::kShape && layout.kind != ControlKind::kTrackBar) {
            EXPECT_EQ(FontOf(layout.name), font) << layout.name << " has the window's font";
        }
    }

    const int checkBoxMark = CheckBoxMarkWidth(dpi);
    const int glyph = Scale(16 + 4, dpi);  // BitBtn1's picture and its margin
    for (const ControlLayout& layout : kForm1Layout) {
        if (layout.caption.empty()) {
            continue;
        }
        SCOPED_TRACE(std::string(layout.name));
        const HWND control = Control(layout.name);
        RECT rect = ClientRectOf(control);
        EXPECT_EQ(rect.left, Scale(layout.rect.left, dpi));
        EXPECT_EQ(rect.top, Scale(layout.rect.top, dpi));

        const HDC context = GetDC(control);
        const HGDIOBJ previous = SelectObject(context, font);
        const std::wstring caption = WideFromUtf8(layout.caption);
        SIZE text{};
        GetTextExtentPoint32W(context, caption.c_str(), static_cast<int>(caption.size()), &text);
        SelectObject(context, previous);
        ReleaseDC(control, context);

        int needed = text.cx;
        if (layout.kind == ControlKind::kCheckBox) {
            needed += checkBoxMark;
        } else if (layout.name == "BitBtn1") {
            needed += glyph;
        }
        EXPECT_LE(needed, rect.right - rect.left);
        EXPECT_LE(text.cy, rect.bottom - rect.top);
    }
}

// At any display DPI: the layout scaled, and every caption shown whole in its control.
TEST_F(Form1WindowTest, ScalesWithTheDisplayAndShowsEveryCaptionWhole) {
    const UINT dpi = WindowDpi(form_.Handle());
    // The run on a display of a higher DPI says which DPI it set up.
    if (const char* expected = std::getenv("TAVOLIX_EXPECTED_DPI")) {
        ASSERT_EQ(std::to_string(dpi), expected);
    }
    ExpectLaidOutAt(dpi);
}

// The work area of the window's monitor: the monitor less the task bar and desktop toolbars.
RECT WorkAreaOf(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    EXPECT_NE(GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor), 0);
    return monitor.rcWork;
}

bool Contains(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// On a screen too small for the window at the layout's place (run again on such screens), it
// opens wholly in the work area: along each axis at the layout's place, or moved just far
// enough, against the far edge. Its client area keeps its size.
TEST_F(Form1WindowTest, OpensWhollyInTheWorkAreaMovedJustFarEnough) {
    const UINT dpi = WindowDpi(form_.Handle());
    const RECT work = WorkAreaOf(form_.Handle());
    RECT outer;
    GetWindowRect(form_.Handle(), &outer);
    const std::string where = Describe(outer) + " in " + Describe(work);
    EXPECT_TRUE(Contains(work, outer)) << where;
    EXPECT_TRUE(outer.left == kWindowLeft || outer.right == work.right) << where;
    EXPECT_TRUE(outer.top == kWindowTop || outer.bottom == work.bottom) << where;
    RECT client;
    GetClientRect(form_.Handle(), &client);
    EXPECT_EQ(client.right, Scale(kClientWidth, dpi));
    EXPECT_EQ(client.bottom, Scale(kClientHeight, dpi));
}

// The system suggests where the window goes at a new DPI; where that lies partly beyond the
// work area, the window is moved just far enough into it, at the suggested size.
TEST_F(Form1WindowTest, ADpiChangeKeepsTheWindowInTheWorkArea) {
    const UINT dpi = WindowDpi(form_.Handle());
    const RECT work = WorkAreaOf(form_.Handle());
    RECT outer;
    GetWindowRect(form_.Handle(), &outer);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    ASSERT_LE(width, work.right - work.left);
    ASSERT_LE(height, work.bottom - work.top);
    struct Suggestion {
        const char* what;
        RECT suggested;
        RECT expected;
    };
    const Suggestion suggestions[] = {
        {"half beyond the far edges",
         {work.right - width / 2, work.bottom - height / 2, work.right - width / 2 + width,
          work.bottom - height / 2 + height},
         {work.right - width, work.bottom - height, work.right, work.bottom}},
        {"beyond the near edges",
         {work.left - 40, work.top - 30, work.left - 40 + width, work.top - 30 + height},
         {work.left, work.top, work.left + width, work.top + height}},
        {"within the work area",
         {work.left + 1, work.top + 2, work.left + 1 + width, work.top + 2 + height},
         {work.left + 1, work.top + 2, work.left + 1 + width, work.top + 2 + height}},
    };
    for (const Suggestion& suggestion : suggestions) {
        RECT suggested = suggestion.suggested;
        SendMessageW(form_.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        PumpMessages();
        RECT moved;
        GetWindowRect(form_.Handle(), &moved);
        EXPECT_EQ(Describe(moved), Describe(suggestion.expected))
            << suggestion.what << ", in " << Describe(work);
    }
}

// What a control holds when the window hands it a new font or image list: whether the one it
// held is still alive then.
struct HandOver {
    std::vector<std::string> deadFontHeld;
    HBITMAP oldGlyphBitmap = nullptr;
    bool glyphDeadWhenReplaced = false;
};

LRESULT CALLBACK WatchHandOver(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                               UINT_PTR /*id*/, DWORD_PTR data) {
    auto* handOver = PointerFromInteger<HandOver*>(data);
    if (message == WM_SETFONT) {
        const auto held = SendMessageW(control, WM_GETFONT, 0, 0);
        if (held != 0 && GetObjectType(PointerFromInteger<HGDIOBJ>(held)) != OBJ_FONT) {
            handOver->deadFontHeld.push_back(WindowTextUtf8(control));
        }
    } else if (message == BCM_SETIMAGELIST && handOver->oldGlyphBitmap != nullptr &&
               GetObjectType(handOver->oldGlyphBitmap) != OBJ_BITMAP) {
        handOver->glyphDeadWhenReplaced = true;
    }
    return CommonControls().defSubclassProc(control, message, wParam, lParam);
}

// The bitmap of the image in the image list BitBtn1 shows.
HBITMAP GlyphBitmap(HWND button) {
    BUTTON_IMAGELIST glyph{};
    SendMessageW(button, BCM_GETIMAGELIST, 0, reinterpret_cast<LPARAM>(&glyph));
    using GetImageInfo = BOOL(WINAPI*)(HIMAGELIST, int, IMAGEINFO*);
    const auto getImageInfo = reinterpret_cast<GetImageInfo>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"comctl32.dll"), "ImageList_GetImageInfo")));
    IMAGEINFO info{};
    if (glyph.himl == nullptr || getImageInfo == nullptr || !getImageInfo(glyph.himl, 0, &info)) {
        return nullptr;
    }
    return info.hbmImage;
}

// A move to a monitor of another DPI (Wine never sends it: the test does). Every control takes
// the new font and image list while the old ones still live, and the old ones are then freed:
// the window's own font and image list bitmaps stay one each however often it moves.
TEST_F(Form1WindowTest, DpiChangeLaysOutAnewAndFreesTheOldFontAndImageList) {
    HandOver handOver;
    for (const ControlLayout& layout : kForm1Layout) {
        CommonControls().setWindowSubclass(Control(layout.name), WatchHandOver, 1,
                                           reinterpret_cast<DWORD_PTR>(&handOver));
    }
    constexpr std::array<UINT, 3> kDpis = {144, 96, 192};
    std::vector<HGDIOBJ> freedEarlier;
    for (int change = 0; change < 50; ++change) {
        const UINT dpi = kDpis[static_cast<std::size_t>(change) % kDpis.size()];
        SCOPED_TRACE("change " + std::to_string(change) + " to " + std::to_string(dpi) + " dpi");
        const HFONT oldFont = FontOf("Label1");
        handOver.oldGlyphBitmap = GlyphBitmap(Control("BitBtn1"));
        ASSERT_NE(handOver.oldGlyphBitmap, nullptr);

        // The suggested box: the client area at the new DPI, in the window's own frame.
        RECT outer;
        RECT client;
        GetWindowRect(form_.Handle(), &outer);
        GetClientRect(form_.Handle(), &client);
        RECT suggested{outer.left, outer.top, outer.right + Scale(kClientWidth, dpi) - client.right,
                       outer.bottom + Scale(kClientHeight, dpi) - client.bottom};
        SendMessageW(form_.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        PumpMessages();

        EXPECT_TRUE(handOver.deadFontHeld.empty())
            << "a control held a freed font when given the new one: "
            << handOver.deadFontHeld.front();
        EXPECT_FALSE(handOver.glyphDeadWhenReplaced)
            << "BitBtn1's image list was freed before the new one was given";
        RECT moved;
        GetWindowRect(form_.Handle(), &moved);
        // The suggested place where it lies within the work area; at 192 dpi on a screen
        // narrower than the window, against the work area's left edge.
        const RECT work = WorkAreaOf(form_.Handle());
        const bool fits = Contains(work, suggested);
        EXPECT_EQ(moved.left, fits ? suggested.left : work.left) << Describe(work);
        EXPECT_EQ(moved.right - moved.left, suggested.right - suggested.left);
        if (change < 3) {
            ExpectLaidOutAt(dpi);
        }
        EXPECT_EQ(GetObjectType(oldFont), 0u) << "the old font is freed";
        EXPECT_EQ(GetObjectType(handOver.oldGlyphBitmap), 0u)
            << "the old image list's bitmap is freed";
        EXPECT_EQ(GetObjectType(FontOf("Label1")), static_cast<DWORD>(OBJ_FONT));
        EXPECT_EQ(GetObjectType(GlyphBitmap(Control("BitBtn1"))), static_cast<DWORD>(OBJ_BITMAP));
        freedEarlier.push_back(oldFont);
        freedEarlier.push_back(handOver.oldGlyphBitmap);
        EXPECT_TRUE(std::ranges::none_of(freedEarlier, [](HGDIOBJ o) { return GetObjectType(o); }));
        handOver = HandOver{};
    }
    for (const ControlLayout& layout : kForm1Layout) {
        CommonControls().removeWindowSubclass(Control(layout.name), WatchHandOver, 1);
    }
}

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
                ShownPixels(form.Control(Form1Control::Shape1));
            ASSERT_FALSE(pixels.empty());
            EXPECT_EQ(ColourOf(pixels.front()), outline(switches[step]));
            EXPECT_EQ(ColourOf(pixels.back()), outline(switches[step]));
        }
    }
}

// Web colours in and out: the clipboard as another program on the desktop sees it, CF_UNICODETEXT.
void PutOnClipboard(HWND owner, std::wstring_view text) {
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    ASSERT_NE(memory, nullptr);
    auto* copy = static_cast<wchar_t*>(GlobalLock(memory));
    std::ranges::copy(text, copy);
    copy[text.size()] = L'\0';
    GlobalUnlock(memory);
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
        GlobalFree(memory);
    }
    CloseClipboard();
}

std::string ClipboardText(HWND owner) {
    if (!OpenClipboard(owner)) {
        return "(the clipboard could not be opened)";
    }
    std::string text = "(no text on the clipboard)";
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT); data != nullptr) {
        text = Utf8FromWide(static_cast<const wchar_t*>(GlobalLock(data)));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

// Holds Ctrl and Shift in the thread's key state for a scope, as a user's hand does.
class HeldKeys {
  public:
    explicit HeldKeys(std::initializer_list<int> keys) {
        GetKeyboardState(before_.data());
        std::array<BYTE, 256> held = before_;
        for (const int key : keys) {
            held.at(static_cast<std::size_t>(key)) = 0x80;
        }
        SetKeyboardState(held.data());
    }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;
    ~HeldKeys() { SetKeyboardState(before_.data()); }

  private:
    std::array<BYTE, 256> before_{};
};

// Watches the swatch's menu as it opens: notes its entries, then chooses one with the arrow keys
// and Enter as a user would (none, with Escape, for a negative entry).
struct MenuChoice {
    int entry = -1;
    std::vector<std::string> captions;
    int opened = 0;
};

LRESULT CALLBACK ChooseFromMenu(HWND owner, UINT message, WPARAM wParam, LPARAM lParam,
                                UINT_PTR /*id*/, DWORD_PTR data) {
    auto* choice = PointerFromInteger<MenuChoice*>(data);
    if (message == WM_INITMENUPOPUP) {
        ++choice->opened;
        choice->captions.clear();
        const auto menu = PointerFromInteger<HMENU>(wParam);
        for (int item = 0; item < GetMenuItemCount(menu); ++item) {
            std::array<wchar_t, 128> caption{};
            GetMenuStringW(menu, static_cast<UINT>(item), caption.data(),
                           static_cast<int>(caption.size()), MF_BYPOSITION);
            choice->captions.push_back(Utf8FromWide(caption.data()));
        }
        // The menu's loop takes these keys once it runs.
        const auto press = [owner](WPARAM key) { PostMessageW(owner, WM_KEYDOWN, key, 1); };
        if (choice->entry < 0) {
            press(VK_ESCAPE);
        }
        for (int i = 0; i <= choice->entry; ++i) {
            press(VK_DOWN);
        }
        if (choice->entry >= 0) {
            press(VK_RETURN);
        }
    }
    return CommonControls().defSubclassProc(owner, message, wParam, lParam);
}

class Form1WebColorsTest : public Form1WindowTest {
  protected:
    void SetUp() override {
        Form1WindowTest::SetUp();
        form_.Show(SW_SHOW);
        PumpMessages();
        CommonControls().setWindowSubclass(Control("Shape1"), ChooseFromMenu, 1,
                                           reinterpret_cast<DWORD_PTR>(&choice_));
    }
    void TearDown() override {
        CommonControls().removeWindowSubclass(Control("Shape1"), ChooseFromMenu, 1);
    }

    void Read(const wchar_t* typed) {
        SetWindowTextW(Control("Edit1"), typed);
        SendMessageW(Control("BitBtn2"), BM_CLICK, 0, 0);
        PumpMessages();
    }

    // Opens the swatch's menu the way named and chooses `entry`.
    void CopyFromMenu(std::string_view opener, int entry) {
        choice_.entry = entry;
        if (opener == "right click") {
            // The swatch's own handling turns the button's release into its context menu.
            SendMessageW(Control("Shape1"), WM_RBUTTONUP, 0, MAKELPARAM(10, 10));
        } else {
            const HWND box = Control(opener.substr(opener.size() - 5));
            SetFocus(box);
            const HeldKeys held{VK_CONTROL, VK_SHIFT};
            SendMessageW(box, WM_KEYDOWN, 'C', 1);
            SendMessageW(box, WM_CHAR, 0x03, 1);  // the character Ctrl+C gives
            SendMessageW(box, WM_KEYUP, 'C', 0xC0000001);
        }
        PumpMessages();
    }

    MenuChoice choice_;
};

struct PasteCase {
    const char* name;
    const wchar_t* pasted;
    const char* text;  // the literal box's text afterwards
};

// Every way a paste comes to the box ends in WM_PASTE to it: Ctrl+V, Shift+Insert and the box's
// own menu send it, and so may another program.
enum class PasteRoute { Message, CtrlV, ShiftInsert };

TEST_F(Form1WebColorsTest, AWebColourPastedWholeBecomesItsLiteralAnythingElseAsItIs) {
    const PasteCase cases[] = {
        {"#RRGGBB", L"#FF8000", "$000080FF"},
        {"#RRGGBB in lower case", L"#0000ff", "$00FF0000"},
        {"#RGB", L"#f80", "$000088FF"},
        {"rgb() with blanks around", L" rgb(255, 128, 0) ", "$000080FF"},
        {"copied with its line break", L"#FF8000\r\n", "$000080FF"},
        {"a literal", L"$00123456", "$00123456"},
        {"no hexadecimal digits", L"#GG0000", "#GG0000"},
        {"no hash", L"123456", "123456"},
        {"eight digits", L"#FF800080", "#FF800080"},
        {"above 255", L"rgb(256, 0, 0)", "rgb(256, 0, 0)"},
    };
    const HWND box = Control("Edit1");
    for (const PasteRoute route :
         {PasteRoute::Message, PasteRoute::CtrlV, PasteRoute::ShiftInsert}) {
        for (const PasteCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", route " +
                         std::to_string(static_cast<int>(route)));
            PutOnClipboard(form_.Handle(), c.pasted);
            SetFocus(box);
            SetWindowTextW(box, L"");
            switch (route) {
                case PasteRoute::Message:
                    SendMessageW(box, WM_PASTE, 0, 0);
                    break;
                case PasteRoute::CtrlV: {
                    const HeldKeys held{VK_CONTROL};
                    SendMessageW(box, WM_CHAR, 0x16, 1);
                    break;
                }
                case PasteRoute::ShiftInsert: {
                    const HeldKeys held{VK_SHIFT};
                    PressKey(box, VK_INSERT);
                    break;
                }
            }
            EXPECT_EQ(Text("Edit1"), c.text);
        }
    }
}

TEST_F(Form1WebColorsTest, ThePastedLiteralReplacesTheWholeTextAsOneUndoStep) {
    const HWND box = Control("Edit1");
    PutOnClipboard(form_.Handle(), L"#FF8000");
    SendMessageW(box, EM_SETSEL, 3, 3);
    SendMessageW(box, WM_PASTE, 0, 0);
    EXPECT_EQ(Text("Edit1"), "$000080FF");
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 9u) << "the caret at the end";
    EXPECT_EQ(end, 9u);
    EXPECT_EQ(Text("Label4"), "128") << "pasting moves no slider";

    SendMessageW(box, EM_UNDO, 0, 0);
    EXPECT_EQ(Text("Edit1"), "$00808080");

    SendMessageW(box, WM_PASTE, 0, 0);
    SendMessageW(Control("BitBtn2"), BM_CLICK, 0, 0);
    PumpMessages();
    EXPECT_EQ(Text("Label2"), "0");
    EXPECT_EQ(Text("Label3"), "128");
    EXPECT_EQ(Text("Label4"), "255");
    EXPECT_EQ(Text("Edit2"), "33023");
}

// A drag from another program as OLE runs it: the text (the clipboard's, through OLE's data
// object for it) dropped wherever the cursor stands once the source says so.
using tavolix::testing::DropSoon;

// Where in the literal box a text falls.
enum class DropPlace {
    kFirstCharacter,
    kRightOfTheText,
    kLeftEdge,  // the box's sunken edge, just outside its client area: still the box
};

struct DropCase {
    const char* name;
    const wchar_t* before;  // the literal box's text
    const wchar_t* dropped;
    DropPlace place;
    const char* text;  // the box's text afterwards
};

// The point of the box's client area that `place` stands for.
POINT PlaceIn(const RECT& client, DropPlace place) {
    switch (place) {
        case DropPlace::kFirstCharacter:
            return {1, client.bottom / 2};
        case DropPlace::kRightOfTheText:
            return {client.right - 3, client.bottom / 2};
        case DropPlace::kLeftEdge:
            return {-1, client.bottom / 2};
    }
    return {};
}

TEST_F(Form1WebColorsTest, ADroppedWebColourBecomesItsLiteralAnyOtherTextGoesInWhereItFell) {
    const DropCase cases[] = {
        {"#RRGGBB", L"$00123456", L"#FF8000", DropPlace::kFirstCharacter, "$000080FF"},
        {"rgb() with a line break", L"12", L"rgb(255, 128, 0)\r\n", DropPlace::kRightOfTheText,
         "$000080FF"},
        {"#RGB onto an empty box", L"", L"#f80", DropPlace::kFirstCharacter, "$000088FF"},
        {"a text at the end", L"$00", L"80FF", DropPlace::kRightOfTheText, "$0080FF"},
        {"a text at the start", L"00", L"$", DropPlace::kFirstCharacter, "$00"},
        {"a text on the box's left edge, before its first character", L"00", L"$",
         DropPlace::kLeftEdge, "$00"},
        {"a text with a line break", L"", L"12\r\n34", DropPlace::kFirstCharacter, "12"},
        {"a near miss", L"", L"#FF800080", DropPlace::kFirstCharacter, "#FF800080"},
    };
    // The drag's own side of OLE, as the program it comes from has it.
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    const HWND box = Control("Edit1");
    RECT client;
    GetClientRect(box, &client);
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetWindowTextW(box, c.before);
        PutOnClipboard(form_.Handle(), c.dropped);
        IDataObject* data = nullptr;
        ASSERT_EQ(OleGetClipboard(&data), S_OK);
        const ComReference<IDataObject> dragged(data);
        POINT over = PlaceIn(client, c.place);
        ClientToScreen(box, &over);
        SetCursorPos(over.x, over.y);
        DropSoon source;
        DWORD effect = DROPEFFECT_NONE;
        EXPECT_EQ(DoDragDrop(dragged.get(), &source, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect),
                  DRAGDROP_S_DROP);
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY))
            << "copied, not taken from its source";
        EXPECT_EQ(Text("Edit1"), c.text);
    }
    SendMessageW(box, EM_UNDO, 0, 0);
    EXPECT_EQ(Text("Edit1"), "") << "one undo step takes the drop back";
    EXPECT_EQ(Text("Label4"), "128") << "dropping moves no slider";
    OleUninitialize();
}

// A program of the system's code page may offer its text as CF_TEXT alone.
TEST_F(Form1WebColorsTest, ADropOfferedOnlyInTheSystemsCodePageGoesInAlike) {
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    const HWND box = Control("Edit1");
    RECT client;
    GetClientRect(box, &client);
    for (const auto& [dropped, text] :
         {std::pair{L"#FF8000", "$000080FF"}, std::pair{L"12", "12"}}) {
        SCOPED_TRACE(Utf8FromWide(dropped));
        SetWindowTextW(box, L"");
        tavolix::testing::DraggedText dragged(dropped, {}, CF_TEXT);
        POINT over = PlaceIn(client, DropPlace::kFirstCharacter);
        ClientToScreen(box, &over);
        SetCursorPos(over.x, over.y);
        DropSoon source;
        DWORD effect = DROPEFFECT_NONE;
        EXPECT_EQ(DoDragDrop(&dragged, &source, DROPEFFECT_COPY, &effect), DRAGDROP_S_DROP);
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
        EXPECT_EQ(Text("Edit1"), text);
    }
    OleUninitialize();
}

// Typed key by key, a web colour reads by the number-reading rules, as any text does.
TEST_F(Form1WebColorsTest, ATypedWebColourStaysAsTyped) {
    const HWND box = Control("Edit1");
    SetFocus(box);
    SetWindowTextW(box, L"");
    for (const wchar_t character : std::wstring_view(L"#FF8000")) {
        TypeCharacter(box, character);
    }
    EXPECT_EQ(Text("Edit1"), "#FF8000");
    SendMessageW(Control("BitBtn2"), BM_CLICK, 0, 0);
    PumpMessages();
    EXPECT_EQ(Text("Label4"), "0");
    EXPECT_EQ(Text("Edit2"), "0");
}

TEST_F(Form1WebColorsTest, TheSwatchsMenuCopiesTheColourShownInEitherNotation) {
    struct CopyCase {
        const wchar_t* read;
        const char* opener;
        int entry;
        const char* copied;
    };
    const CopyCase cases[] = {
        {L"$000080FF", "right click", 0, "$000080FF"},
        {L"$000080FF", "right click", 1, "#FF8000"},
        {L"$000080FF", "Ctrl+Shift+C in Edit1", 0, "$000080FF"},
        {L"$000080FF", "Ctrl+Shift+C in Edit1", 1, "#FF8000"},
        {L"$000080FF", "Ctrl+Shift+C in Edit2", 0, "$000080FF"},
        {L"$000080FF", "Ctrl+Shift+C in Edit2", 1, "#FF8000"},
        {L"$00FF0000", "right click", 1, "#0000FF"},
        {L"$12345678", "right click", 0, "$00345678"},  // the flag byte is not shown
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(std::string(c.opener) + ", entry " + std::to_string(c.entry) + ", " +
                     Utf8FromWide(c.read));
        Read(c.read);
        PutOnClipboard(form_.Handle(), L"untouched");
        choice_.opened = 0;
        CopyFromMenu(c.opener, c.entry);
        EXPECT_EQ(choice_.opened, 1);
        EXPECT_EQ(choice_.captions,
                  (std::vector<std::string>{"Копировать как $00BBGGRR", "Копировать как #RRGGBB"}));
        EXPECT_EQ(ClipboardText(form_.Handle()), c.copied);
    }
}

// A system colour takes the desktop's colour: both copies name that, as the tooltip does.
TEST_F(Form1WebColorsTest, ASystemColourIsCopiedAsShown) {
    const SystemColour window(COLOR_WINDOW, RGB(0x12, 0xAB, 0xEF));
    Read(L"$80000005");
    CopyFromMenu("right click", 0);
    EXPECT_EQ(ClipboardText(form_.Handle()), "$00EFAB12");
    CopyFromMenu("right click", 1);
    EXPECT_EQ(ClipboardText(form_.Handle()), "#12ABEF");
}

// The key opens the menu and nothing else: the box copies nothing of its own, the focus stays.
TEST_F(Form1WebColorsTest, TheKeyLeavesTheBoxAndTheFocusAsTheyWere) {
    for (const char* box : {"Edit1", "Edit2"}) {
        SCOPED_TRACE(box);
        PutOnClipboard(form_.Handle(), L"untouched");
        SendMessageW(Control(box), EM_SETSEL, 0, -1);
        choice_.opened = 0;
        CopyFromMenu(std::string("Ctrl+Shift+C in ") + box, -1);
        EXPECT_EQ(choice_.opened, 1);
        EXPECT_EQ(ClipboardText(form_.Handle()), "untouched");
        EXPECT_EQ(GetFocus(), Control(box));
    }
    EXPECT_EQ(Text("Edit1"), "$00808080");
}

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
