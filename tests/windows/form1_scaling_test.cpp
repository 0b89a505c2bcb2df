// The Windows window at a display's DPI (run again on denser displays) and on a move to a monitor
// of another DPI: the layout scaled, every caption whole, and the old font and image list freed.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "form1_window_fixture.h"
#include "support/up_down.h"
#include "text/utf16.h"
#include "ui/core/form1_layout.h"
#include "ui/win32/common_controls.h"
#include "ui/win32/dpi.h"
#include "ui/win32/pointer_integer.h"
#include "ui/win32/window_text.h"

namespace tavolix::win32 {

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

namespace {

using tavolix::testing::PumpMessages;

// At any display DPI: the layout scaled, and every caption shown whole in its control.
TEST_F(Form1WindowTest, ScalesWithTheDisplayAndShowsEveryCaptionWhole) {
    const UINT dpi = WindowDpi(form_.Handle());
    // The run on a display of a higher DPI says which DPI it set up.
    if (const char* expected = std::getenv("TAVOLIX_EXPECTED_DPI")) {
        ASSERT_EQ(std::to_string(dpi), expected);
    }
    ExpectLaidOutAt(dpi);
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

}  // namespace
}  // namespace tavolix::win32
