// Where the Windows window opens on a screen too small for it at the layout's place (run again
// on such screens), and where a DPI change's suggested place takes it: wholly in the work area,
// moved just far enough.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "form1_window_fixture.h"
#include "ui/core/form1_layout.h"
#include "ui/win32/dpi.h"

namespace tavolix::win32 {
namespace {

using tavolix::testing::PumpMessages;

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

}  // namespace
}  // namespace tavolix::win32
