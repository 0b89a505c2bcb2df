// tavolix.exe taking a text dragged from another program, as OLE carries a drop between processes:
// the literal box makes a web colour its literal and takes any other text where it fell, and a
// window that closes while the box reads the drop (the box then waits on the other program, and
// its thread takes the messages sent to its windows meanwhile) ends the program as any close does.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <ole2.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "support/started_program.h"
#include "support/text_drag.h"
#include "text/utf16.h"
#include "ui/win32/form1_child_windows.h"
#include "ui/win32/pointer_integer.h"

namespace tavolix::win32 {
namespace {

using namespace std::chrono_literals;

// The drag's own side of OLE, in this program.
class OleStarted {
  public:
    OleStarted() : started_(SUCCEEDED(OleInitialize(nullptr))) {}
    OleStarted(const OleStarted&) = delete;
    OleStarted& operator=(const OleStarted&) = delete;
    ~OleStarted() {
        if (started_) {
            OleUninitialize();
        }
    }
    [[nodiscard]] bool Started() const { return started_; }

  private:
    bool started_;
};

bool HasTooltips(DWORD thread) {
    bool found = false;
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM data) -> BOOL {
            wchar_t name[32]{};
            GetClassNameW(window, name, 32);
            if (CompareStringOrdinal(name, -1, TOOLTIPS_CLASSW, -1, TRUE) != CSTR_EQUAL) {
                return TRUE;
            }
            *PointerFromInteger<bool*>(data) = true;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Once its window shows, the program posts itself what it needs only then: the tooltips, then the
// literal box's registration for drops, in one message. With the tooltips there, a message sent
// afterwards is answered only once that one is done.
void AwaitTheDropTarget(HWND window) {
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    for (int attempt = 0; attempt < 300 && !HasTooltips(thread); ++attempt) {
        std::this_thread::sleep_for(100ms);
    }
    SendMessageW(window, WM_NULL, 0, 0);
}

// Puts the cursor on the first character of the literal box of the program's window, where the
// drag drops, once the box takes drops.
HWND PointAtTheLiteralBox(HWND window) {
    AwaitTheDropTarget(window);
    const HWND box = GetDlgItem(window, ControlId(Form1Control::Edit1));
    RECT client;
    GetClientRect(box, &client);
    POINT over{1, client.bottom / 2};
    ClientToScreen(box, &over);
    SetCursorPos(over.x, over.y);
    return box;
}

// Another program's control: SetWindowText and GetWindowText leave its text alone, its own
// messages carry it.
void SetBoxText(HWND box, const wchar_t* text) {
    SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

std::string BoxText(HWND box) {
    std::wstring text(static_cast<std::size_t>(SendMessageW(box, WM_GETTEXTLENGTH, 0, 0)) + 1,
                      L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(box, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return Utf8FromWide(text);
}

struct RemoteDropCase {
    const char* name;
    const wchar_t* before;  // the literal box's text
    const wchar_t* dropped;
    const char* text;  // the box's text afterwards
};

TEST(Form1RemoteDropTest, ATextFromAnotherProgramGoesIntoTheLiteralBox) {
    const RemoteDropCase cases[] = {
        {"a web colour", L"$00123456", L"#FF8000", "$000080FF"},
        {"any other text, up to its line break", L"00", L"$\r\n12", "$00"},
    };
    const OleStarted ole;
    ASSERT_TRUE(ole.Started());
    const testing::StartedProgram started{std::filesystem::path(WideFromUtf8(TAVOLIX_PROGRAM))};
    const HWND window = started.AwaitWindow();
    ASSERT_NE(window, nullptr) << "no window titled Tavolix";
    const HWND box = PointAtTheLiteralBox(window);
    for (const RemoteDropCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetBoxText(box, c.before);
        testing::DraggedText dragged(c.dropped);
        testing::DropSoon source;
        DWORD effect = DROPEFFECT_NONE;
        EXPECT_EQ(DoDragDrop(&dragged, &source, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect),
                  DRAGDROP_S_DROP);
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
        EXPECT_EQ(BoxText(box), c.text);
    }
}

TEST(Form1RemoteDropTest, AWindowClosedWhileItReadsTheDropTakesNothingAndEndsTheProgram) {
    const OleStarted ole;
    ASSERT_TRUE(ole.Started());
    const testing::StartedProgram started{std::filesystem::path(WideFromUtf8(TAVOLIX_PROGRAM))};
    const HWND window = started.AwaitWindow();
    ASSERT_NE(window, nullptr) << "no window titled Tavolix";
    PointAtTheLiteralBox(window);
    // Sent, not posted: the program's thread, waiting for the text, takes it at once. This thread
    // goes on answering the program's calls while it waits (SMTO_NORMAL).
    testing::DraggedText dragged(L"#FF8000", [window] {
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(window, WM_CLOSE, 0, 0, SMTO_NORMAL, 10000, &answer);
    });
    testing::DropSoon source;
    DWORD effect = DROPEFFECT_COPY;
    const HRESULT dropped =
        DoDragDrop(&dragged, &source, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect);
    // The program answers "nothing taken", unless it has ended, as it closes, before its answer
    // got back: then the call failed, and the source takes nothing either way.
    if (dropped == DRAGDROP_S_DROP) {
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE)) << "nothing taken from the source";
    } else {
        EXPECT_EQ(dropped, HRESULT_FROM_WIN32(RPC_S_CALL_FAILED))
            << "an answer lost, no other fault";
    }
    EXPECT_EQ(started.AwaitExit(10s), std::optional<DWORD>(0)) << "closed, not crashed";
}

}  // namespace
}  // namespace tavolix::win32
