// Web colours in and out of the Windows window: a #RRGGBB, #RGB or rgb() pasted or dropped whole
// into the literal box becomes its literal, whatever way it comes in; any other paste or drop, and
// all typing, as before; the swatch's menu puts the colour it shows on the clipboard in either
// notation, opened by a right click or by Ctrl+Shift+C in either text box.

#include <windows.h>

#include <gtest/gtest.h>
#include <ole2.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "form1_window_fixture.h"
#include "support/text_drag.h"
#include "text/utf16.h"
#include "ui/win32/common_controls.h"
#include "ui/win32/handles.h"
#include "ui/win32/pointer_integer.h"

namespace tavolix::win32 {
namespace {

using tavolix::testing::PumpMessages;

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

// The cursor over the box at `place`, where the drag then drops.
void PointAt(HWND box, DropPlace place) {
    RECT client;
    GetClientRect(box, &client);
    POINT over = PlaceIn(client, place);
    ClientToScreen(box, &over);
    SetCursorPos(over.x, over.y);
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
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetWindowTextW(box, c.before);
        PutOnClipboard(form_.Handle(), c.dropped);
        IDataObject* data = nullptr;
        ASSERT_EQ(OleGetClipboard(&data), S_OK);
        const ComReference<IDataObject> dragged(data);
        PointAt(box, c.place);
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
    for (const auto& [dropped, text] :
         {std::pair{L"#FF8000", "$000080FF"}, std::pair{L"12", "12"}}) {
        SCOPED_TRACE(Utf8FromWide(dropped));
        SetWindowTextW(box, L"");
        tavolix::testing::DraggedText dragged(dropped, {}, CF_TEXT);
        PointAt(box, DropPlace::kFirstCharacter);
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

}  // namespace
}  // namespace tavolix::win32
