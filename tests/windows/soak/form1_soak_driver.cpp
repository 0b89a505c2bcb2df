#include "form1_soak_driver.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include "color/color_conversions.h"
#include "support/bitmap_check.h"
#include "support/grid_rule.h"
#include "support/weighted_pick.h"
#include "text/utf16.h"
#include "ui/core/spin_field.h"
#include "ui/win32/pointer_integer.h"

namespace tavolix::win32::soak {
namespace {

constexpr std::size_t kRecentActions = 12;
// A chord that reached the window as its key alone is given again, up to this many times in all
// (each click leaves Wine two late chances to let go of a modifier).
constexpr int kChordAttempts = 3;
constexpr SpinRange kCellSizes{kCellSizeMin, kCellSizeMax};
constexpr ULONGLONG kErrorBoxTimeoutMs = 5000;
constexpr std::wstring_view kErrorBoxTitle = L"tavolix";
constexpr std::wstring_view kImageName = L"tavolix.bmp";

struct SliderKey {
    WORD key;
    const char* name;
    int step;  // Home and End: a step past either end
};
// A horizontal trackbar: Left, Up and Page Up go toward its minimum.
constexpr std::array kSliderKeys{
    SliderKey{VK_LEFT, "Left", -1},    SliderKey{VK_RIGHT, "Right", 1},
    SliderKey{VK_UP, "Up", -1},        SliderKey{VK_DOWN, "Down", 1},
    SliderKey{VK_PRIOR, "PageUp", -2}, SliderKey{VK_NEXT, "PageDown", 2},
    SliderKey{VK_HOME, "Home", -256},  SliderKey{VK_END, "End", 256},
};

// Hexadecimal digits weigh most, so that many typed texts read as numbers of some length.
constexpr std::wstring_view kLiteralAlphabet =
    L"0123456789abcdefABCDEF0123456789abcdefABCDEFxX$+- жЯёéßΩ１";
// Digits and signs may be typed into the cell-size field (the decimal separator is added);
// letters are refused.
constexpr std::wstring_view kSpinAlphabet = L"01234567890123456789+-aZxж";
// Controls in which Enter presses the default button, "Создать поле".
constexpr std::array kEnterRunsGrid{
    Form1Control::TrackBar1, Form1Control::TrackBar2, Form1Control::TrackBar3, Form1Control::Edit1,
    Form1Control::Edit2,     Form1Control::CheckBox1, Form1Control::CheckBox2};
// The three sliders (blue, green, red), the labels of their values and the two check boxes.
constexpr std::array kTrackBars{Form1Control::TrackBar1, Form1Control::TrackBar2,
                                Form1Control::TrackBar3};
constexpr std::array kValueLabels{Form1Control::Label2, Form1Control::Label3, Form1Control::Label4};
constexpr std::array kCheckBoxes{Form1Control::CheckBox1, Form1Control::CheckBox2};

std::string LayoutName(Form1Control control) {
    return std::string(LayoutOf(control).name);
}

std::string Utf8(std::wstring_view text) {
    return Utf8FromWide(text);
}

std::string Described(std::string_view what, std::wstring_view found, std::wstring_view wanted) {
    return std::string(what) + " is \"" + Utf8(found) + "\", should be \"" + Utf8(wanted) + "\"";
}

wchar_t UserDecimalSeparator() {
    wchar_t separator[4]{};
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 4);
    return separator[0] != L'\0' ? separator[0] : L'.';
}

RECT RectInParent(HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

SIZE ClientSize(HWND control) {
    RECT rect;
    GetClientRect(control, &rect);
    return {rect.right, rect.bottom};
}

struct ChildSearch {
    std::vector<HWND> children;
};

BOOL CALLBACK CollectChild(HWND child, LPARAM context) {
    PointerFromInteger<ChildSearch*>(context)->children.push_back(child);
    return TRUE;
}

std::vector<HWND> ChildrenOf(HWND window) {
    ChildSearch search;
    EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&search));
    return search.children;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64]{};
    GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return name;
}

// The texts of a dialog box's static controls: a message box's message.
std::wstring DialogMessage(HWND box) {
    std::wstring message;
    for (const HWND child : ChildrenOf(box)) {
        if (_wcsicmp(ClassOf(child).c_str(), WC_STATICW) == 0) {
            message += WindowCaption(child);
        }
    }
    return message;
}

}  // namespace

Form1SoakDriver::Form1SoakDriver(ProgramUnderTest& program, UserInput& input,
                                 std::filesystem::path folder, std::uint64_t seed)
    : program_(program),
      input_(input),
      folder_(std::move(folder)),
      image_(folder_ / kImageName),
      random_(seed),
      decimalSeparator_(UserDecimalSeparator()),
      mixer_(FromPositions({kTrackBarStart, kTrackBarStart, kTrackBarStart})) {
    // Each control stands where the layout puts it (at 96 dpi, the virtual screen's DPI);
    // the spin field's up-down is the one child of its class.
    for (const HWND child : ChildrenOf(program_.Window())) {
        if (_wcsicmp(ClassOf(child).c_str(), UPDOWN_CLASSW) == 0) {
            upDown_ = child;
            continue;
        }
        const RECT rect = RectInParent(child);
        for (std::size_t i = 0; i < kForm1Layout.size(); ++i) {
            if (rect.left == kForm1Layout[i].rect.left && rect.top == kForm1Layout[i].rect.top) {
                controls_[i] = child;
            }
        }
    }
}

std::string Form1SoakDriver::NameOf(HWND control) const {
    for (std::size_t i = 0; i < kForm1Layout.size(); ++i) {
        if (controls_[i] == control) {
            return std::string(kForm1Layout[i].name);
        }
    }
    if (control == nullptr) {
        return "nothing";
    }
    return control == upDown_ ? "the up-down" : "window of class " + Utf8(ClassOf(control));
}

Form1SoakDriver::Mixer Form1SoakDriver::FromPositions(const std::array<int, 3>& positions) {
    wchar_t literal[16];
    // Nothing to check: the buffer holds every text these formats make of these numbers.
    static_cast<void>(std::swprintf(literal, std::size(literal), L"$00%02X%02X%02X", positions[0],
                                    positions[1], positions[2]));
    const int value = (positions[0] << 16) | (positions[1] << 8) | positions[2];
    return {positions, literal, std::to_wstring(value)};
}

std::string Form1SoakDriver::CheckStart() {
    for (std::size_t i = 0; i < kForm1Layout.size(); ++i) {
        if (controls_[i] == nullptr) {
            return std::string(kForm1Layout[i].name) + " is not where the layout puts it";
        }
    }
    if (upDown_ == nullptr) {
        return "the cell-size field has no up-down";
    }
    SetForegroundWindow(program_.Window());
    if (std::string problem = Flush(); !problem.empty()) {
        return problem;
    }
    if (const HWND focus = FocusedControl(program_.WindowThread());
        focus != Control(Form1Control::SpinEdit1)) {
        return "the focus is on " + NameOf(focus) + " as the window opens, not on SpinEdit1";
    }
    if (const std::wstring spin = ControlText(Control(Form1Control::SpinEdit1)); spin != L"20") {
        return Described("SpinEdit1", spin, L"20");
    }
    return CheckEveryState();
}

std::string Form1SoakDriver::Step() {
    // Weights: slider keys and typing are cheap and common; a grid command writes a file.
    using Action = std::string (Form1SoakDriver::*)();
    static constexpr std::array<std::pair<int, Action>, 7> kActions{{
        {30, &Form1SoakDriver::PressSliderKey},
        {16, &Form1SoakDriver::TypeInLiteralBox},
        {15, &Form1SoakDriver::RunReadCommand},
        {14, &Form1SoakDriver::UseSpinField},
        {10, &Form1SoakDriver::ToggleCheckBox},
        {10, &Form1SoakDriver::RunGridCommand},
        {5, &Form1SoakDriver::TypeInDecimalBox},
    }};
    const Action action = testing::PickWeighted(kActions, random_);
    if (GetForegroundWindow() != program_.Window()) {
        SetForegroundWindow(program_.Window());
    }
    std::string problem = (this->*action)();
    if (problem.empty()) {
        problem = CheckEveryState();
    }
    return problem;
}

std::string Form1SoakDriver::PressSliderKey() {
    const int channel = Pick(3);
    const SliderKey& key = PickFrom(kSliderKeys);
    const Form1Control trackBar = kTrackBars.at(static_cast<std::size_t>(channel));
    Note(std::string("key ") + key.name + " on " + LayoutName(trackBar));
    if (std::string problem = FocusByTab(Control(trackBar)); !problem.empty()) {
        return problem;
    }
    input_.PressKey(key.key);
    std::array<int, 3> positions = mixer_.positions;
    int& moved = positions[static_cast<std::size_t>(channel)];
    moved = std::clamp(moved + key.step, kTrackBarMin, kTrackBarMax);
    // The slider's handler runs even when the key leaves it in place: Edit1 shows the literal.
    mixer_ = FromPositions(positions);
    return Flush();
}

std::string Form1SoakDriver::TypeInLiteralBox() {
    const std::wstring text = Pick(2) == 0 ? RandomText(Pick(13)) : RandomNumber();
    const bool byMouse = Pick(2) == 0;
    Note("type \"" + Utf8(text) + "\" into Edit1, focused by " + (byMouse ? "mouse" : "Tab"));
    const HWND edit1 = Control(Form1Control::Edit1);
    const SIZE size = ClientSize(edit1);
    std::string problem =
        byMouse ? ClickOn(edit1, {size.cx / 2, size.cy / 2}, {}) : FocusByTab(edit1);
    if (!problem.empty()) {
        return problem;
    }
    problem = SelectAllInLiteralBox();
    if (!problem.empty()) {
        return problem;
    }
    if (text.empty()) {
        input_.PressKey(VK_DELETE);
    } else {
        input_.Type(text);
    }
    mixer_.literal = text;
    return Flush();
}

std::string Form1SoakDriver::TypeInDecimalBox() {
    const std::wstring text = RandomText(1 + Pick(4));
    Note("type \"" + Utf8(text) + "\", Backspace and Delete into the read-only Edit2");
    const HWND edit2 = Control(Form1Control::Edit2);
    const SIZE size = ClientSize(edit2);
    if (std::string problem = ClickOn(edit2, {size.cx / 2, size.cy / 2}, {}); !problem.empty()) {
        return problem;
    }
    input_.Type(text);
    input_.PressKey(VK_BACK);
    input_.PressKey(VK_DELETE);
    return Flush();
}

std::string Form1SoakDriver::UseSpinField() {
    const HWND spinEdit = Control(Form1Control::SpinEdit1);
    const bool byTab = Pick(2) == 0;
    std::string problem =
        byTab ? FocusByTab(spinEdit) : ClickOn(spinEdit, {4, ClientSize(spinEdit).cy / 2}, {});
    std::wstring keys;
    for (int count = 1 + Pick(4); count > 0 && problem.empty(); --count) {
        problem = PressSpinKey(keys);
    }
    const bool tabAway = problem.empty() && Pick(3) == 0;
    if (tabAway) {
        const std::wstring before = ControlText(spinEdit);
        keys += L"<Tab>";
        input_.PressKey(VK_TAB);
        problem = Flush();
        // Leaving the field brings a number outside the range to the nearest bound.
        const std::wstring wanted =
            WideFromUtf8(SpinTextOnFocusLoss(Utf8(before), kCellSizes).value_or(Utf8(before)));
        if (const std::wstring after = ControlText(spinEdit); problem.empty() && after != wanted) {
            problem = Described("SpinEdit1 after Tab", after, wanted);
        }
        if (const HWND focus = FocusedControl(program_.WindowThread());
            problem.empty() && focus != Control(Form1Control::BitBtn1)) {
            problem = "Tab from SpinEdit1 went to " + NameOf(focus) + ", not to BitBtn1";
        }
    }
    Note("focus SpinEdit1 by " + std::string(byTab ? "Tab" : "mouse") + ", keys " + Utf8(keys) +
         ", text now \"" + Utf8(ControlText(spinEdit)) + "\"");
    return problem;
}

std::string Form1SoakDriver::PressSpinKey(std::wstring& keys) {
    const HWND spinEdit = Control(Form1Control::SpinEdit1);
    if (const HWND focus = FocusedControl(program_.WindowThread()); focus != spinEdit) {
        return "SpinEdit1 lost the focus to " + NameOf(focus);
    }
    const std::wstring before = ControlText(spinEdit);
    const auto selection = static_cast<DWORD>(AskControl(spinEdit, EM_GETSEL));
    const std::size_t start = std::min<std::size_t>(LOWORD(selection), before.size());
    const std::size_t end = std::clamp<std::size_t>(HIWORD(selection), start, before.size());
    std::wstring wanted = before;
    std::wstring key;
    switch (Pick(9)) {
        case 0:
            // The field keeps Enter to itself: no grid command (the image is checked later).
            key = L"<Enter>";
            input_.PressKey(VK_RETURN);
            break;
        case 1:
            key = L"<Backspace>";
            if (start != end) {
                wanted.erase(start, end - start);
            } else if (start > 0) {
                wanted.erase(start - 1, 1);
            }
            input_.PressKey(VK_BACK);
            break;
        case 2:
        case 3: {
            const bool up = Pick(2) == 0;
            const bool byButton = Pick(2) == 0;
            key = std::wstring(up ? L"<Up" : L"<Down") + (byButton ? L" button>" : L">");
            wanted = WideFromUtf8(SteppedSpinText(Utf8(before), up ? 1 : -1, kCellSizes));
            if (byButton) {
                // The field keeps the focus; a step at either end of the range changes nothing.
                const SIZE size = ClientSize(upDown_);
                if (std::string problem =
                        ClickOn(upDown_, {size.cx / 2, up ? size.cy / 4 : size.cy * 3 / 4},
                                {.takesFocus = false, .changesWindow = wanted != before});
                    !problem.empty()) {
                    keys += key;
                    return problem;
                }
            } else {
                input_.PressKey(up ? VK_UP : VK_DOWN);
            }
            break;
        }
        default: {
            std::wstring alphabet(kSpinAlphabet);
            alphabet += decimalSeparator_;
            const wchar_t typed =
                alphabet[static_cast<std::size_t>(Pick(static_cast<int>(alphabet.size())))];
            key = std::wstring(1, typed);
            if (MayTypeInSpinField(typed, decimalSeparator_)) {
                wanted.replace(start, end - start, 1, typed);
            }
            input_.Type(key);
            break;
        }
    }
    keys += key;
    if (std::string problem = Flush(); !problem.empty()) {
        return problem;
    }
    if (const std::wstring after = ControlText(spinEdit); after != wanted) {
        return "SpinEdit1 holding \"" + Utf8(before) + "\" (selection " + std::to_string(start) +
               "-" + std::to_string(end) + ") took " + Utf8(key) + ": " +
               Described("its text", after, wanted);
    }
    return {};
}

std::string Form1SoakDriver::ToggleCheckBox() {
    const int index = Pick(2);
    const Form1Control box = kCheckBoxes.at(static_cast<std::size_t>(index));
    const std::string name = LayoutName(box);
    const HWND checkBox = Control(box);
    std::string problem;
    if (Pick(2) == 0) {
        Note("click on " + name);
        // On the box itself.
        problem = ClickOn(checkBox, {6, ClientSize(checkBox).cy / 2}, {.changesWindow = true});
    } else {
        Note("Space on " + name);
        problem = FocusByTab(checkBox);
        if (problem.empty()) {
            input_.PressKey(VK_SPACE);
            problem = Flush();
        }
    }
    checked_[static_cast<std::size_t>(index)] = !checked_[static_cast<std::size_t>(index)];
    return problem;
}

std::string Form1SoakDriver::RunReadCommand() {
    const std::wstring typed = mixer_.literal;
    const std::int32_t value = ParseNumber(Utf8(typed));
    const auto bits = static_cast<std::uint32_t>(value);
    const std::array<int, 3> positions{static_cast<int>((bits >> 16) & 0xFF),
                                       static_cast<int>((bits >> 8) & 0xFF),
                                       static_cast<int>(bits & 0xFF)};
    Mixer next = FromPositions(positions);
    if (positions == mixer_.positions) {
        next.literal = typed;  // no slider moved, so nothing rewrote the text
    }
    next.decimal = std::to_wstring(value);  // all 32 bits of what was typed

    const HWND readButton = Control(Form1Control::BitBtn2);
    std::string problem;
    switch (Pick(3)) {
        case 0:
            Note("click on BitBtn2 with \"" + Utf8(typed) + "\"");
            // Reading what the window shows already changes nothing: only the focus tells.
            problem = ClickInMiddle(readButton, {.changesWindow = next != mixer_});
            break;
        default: {
            // A focused push button takes Enter itself: the read command, not the grid command.
            const bool enter = Pick(2) == 0;
            Note(std::string(enter ? "Enter" : "Space") + " on BitBtn2 with \"" + Utf8(typed) +
                 "\"");
            problem = FocusByTab(readButton);
            if (problem.empty()) {
                input_.PressKey(enter ? VK_RETURN : VK_SPACE);
                problem = Flush();
            }
            break;
        }
    }
    mixer_ = next;
    return problem;
}

std::string Form1SoakDriver::RunGridCommand() {
    const int side = ExpectedImageSide();
    // Now and then a folder where the image goes, so that the save fails.
    const bool failOnPurpose = Pick(6) == 0;
    if (failOnPurpose) {
        std::filesystem::create_directory(image_);
    }
    const std::string expecting =
        failOnPurpose ? " (a folder at the image's path)" : ", expecting " + std::to_string(side);
    std::string problem;
    switch (Pick(4)) {
        case 0:
        case 1:
            Note("click on BitBtn1" + expecting);
            // The command writes an image or opens an error box, which takes the focus.
            problem = ClickInMiddle(Control(Form1Control::BitBtn1),
                                    {.takesFocus = !failOnPurpose, .changesWindow = true});
            break;
        case 2: {
            // Enter in any control but a push button or the spin field presses the default
            // button.
            const Form1Control control = PickFrom(kEnterRunsGrid);
            Note("Enter in " + LayoutName(control) + expecting);
            problem = FocusByTab(Control(control));
            if (problem.empty()) {
                input_.PressKey(VK_RETURN);
                problem = Flush();
            }
            break;
        }
        default: {
            const bool enter = Pick(2) == 0;
            Note(std::string(enter ? "Enter" : "Space") + " on BitBtn1" + expecting);
            problem = FocusByTab(Control(Form1Control::BitBtn1));
            if (problem.empty()) {
                input_.PressKey(enter ? VK_RETURN : VK_SPACE);
                problem = Flush();
            }
            break;
        }
    }
    if (!problem.empty()) {
        return problem;
    }
    if (failOnPurpose) {
        problem = CloseErrorBox();
        std::error_code ignored;
        std::filesystem::remove(image_, ignored);
        ++failedSaves_;
        return problem;
    }

    // The handler has returned: the image is complete, and nothing else lies beside it.
    if (std::string wrong = testing::CheckBitmapFile(image_, side); !wrong.empty()) {
        return "grid image: " + wrong;
    }
    std::set<std::filesystem::path> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        contents.insert(entry.path().filename());
    }
    const std::set<std::filesystem::path> wanted{L"tavolix.exe", kImageName};
    if (contents != wanted) {
        std::string list;
        for (const auto& name : contents) {
            list += " " + Utf8(name.wstring());
        }
        return "after the grid command the program's folder holds" + list;
    }
    std::filesystem::remove(image_);
    ++gridImages_;
    return {};
}

std::string Form1SoakDriver::CloseErrorBox() {
    HWND box = nullptr;
    const ULONGLONG deadline = GetTickCount64() + kErrorBoxTimeoutMs;
    while ((box = program_.FindDialog()) == nullptr) {
        if (GetTickCount64() > deadline) {
            return "no error box showed, though a folder stands where the image goes";
        }
        Sleep(10);
    }
    if (const std::wstring title = WindowCaption(box); title != kErrorBoxTitle) {
        return Described("the error box's title", title, kErrorBoxTitle);
    }
    if (const std::wstring message = DialogMessage(box);
        message.find(kImageName) == std::wstring::npos) {
        return "the error box does not name the image: \"" + Utf8(message) + "\"";
    }
    // Enter presses the box's only button.
    SetForegroundWindow(box);
    input_.PressKey(VK_RETURN);
    if (std::string problem = Flush(); !problem.empty()) {
        return problem;
    }
    while (program_.FindDialog() != nullptr) {
        if (GetTickCount64() > deadline) {
            return "the error box did not close on Enter";
        }
        Sleep(10);
    }
    if (IsWindowEnabled(program_.Window()) == FALSE) {
        return "the window stayed disabled after its error box closed";
    }
    return {};
}

std::string Form1SoakDriver::FocusByTab(HWND control) {
    // The keys that bring the focus there along the focus order, forward or backward.
    const auto place = [this](HWND target) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < kForm1FocusOrder.size(); ++i) {
            if (Control(kForm1FocusOrder[i]) == target) {
                return i;
            }
        }
        return std::nullopt;
    };
    const HWND focus = FocusedControl(program_.WindowThread());
    const std::optional<std::size_t> from = place(focus);
    const std::optional<std::size_t> to = place(control);
    if (!from.has_value() || !to.has_value()) {
        return "the focus is on " + NameOf(focus) + ", outside the focus order";
    }
    const std::size_t count = kForm1FocusOrder.size();
    if (Pick(2) == 0) {
        return ShiftTabTo(*from, *to);
    }
    const std::size_t tabs = (*to + count - *from) % count;
    for (std::size_t i = 0; i < tabs; ++i) {
        input_.PressKey(VK_TAB);
    }
    if (std::string problem = Flush(); !problem.empty()) {
        return problem;
    }
    if (const HWND reached = FocusedControl(program_.WindowThread()); reached != control) {
        return std::to_string(tabs) + " Tab from " + NameOf(focus) + " went to " + NameOf(reached) +
               ", not to " + NameOf(control);
    }
    return {};
}

std::string Form1SoakDriver::ShiftTabTo(std::size_t from, std::size_t to) {
    // One at a time, each checked: a Shift+Tab that went forward, as Tab alone goes, is given
    // again from there.
    const std::size_t count = kForm1FocusOrder.size();
    int arrivedAlone = 0;
    for (std::size_t at = from; at != to;) {
        const std::size_t previous = (at + count - 1) % count;
        const std::size_t next = (at + 1) % count;
        input_.PressKey(VK_TAB, VK_SHIFT);
        if (std::string problem = Flush(); !problem.empty()) {
            return problem;
        }
        const HWND reached = FocusedControl(program_.WindowThread());
        if (reached == Control(kForm1FocusOrder[previous])) {
            at = previous;
            continue;
        }
        if (reached != Control(kForm1FocusOrder[next]) || ++arrivedAlone == kChordAttempts) {
            return "Shift+Tab from " + LayoutName(kForm1FocusOrder[at]) + " went to " +
                   NameOf(reached) + ", not to " + LayoutName(kForm1FocusOrder[previous]);
        }
        ++chordsRepeated_;
        Note("(Shift+Tab from " + LayoutName(kForm1FocusOrder[at]) +
             " went forward, as Tab alone: given again)");
        at = next;
    }
    return {};
}

std::string Form1SoakDriver::SelectAllInLiteralBox() {
    const HWND edit1 = Control(Form1Control::Edit1);
    for (int attempt = 1;; ++attempt) {
        const std::wstring before = ControlText(edit1);
        const auto selection = static_cast<DWORD>(AskControl(edit1, EM_GETSEL));
        input_.PressKey('A', VK_CONTROL);
        if (std::string problem = Flush(); !problem.empty()) {
            return problem;
        }
        const std::wstring after = ControlText(edit1);
        const auto selected = static_cast<DWORD>(AskControl(edit1, EM_GETSEL));
        if (after == before && LOWORD(selected) == 0 && HIWORD(selected) == after.size()) {
            return {};
        }
        // What A alone does: an "a" in place of the selection. Ctrl+A given again selects it
        // with the rest, and what is typed next replaces it all the same.
        const std::size_t start = std::min<std::size_t>(LOWORD(selection), before.size());
        const std::size_t end = std::clamp<std::size_t>(HIWORD(selection), start, before.size());
        const std::wstring aloneA = std::wstring(before).replace(start, end - start, L"a");
        if (after != aloneA || attempt == kChordAttempts) {
            return "Ctrl+A in Edit1 holding \"" + Utf8(before) + "\" (selection " +
                   std::to_string(start) + "-" + std::to_string(end) + ") left \"" + Utf8(after) +
                   "\" with " + std::to_string(LOWORD(selected)) + "-" +
                   std::to_string(HIWORD(selected)) + " selected";
        }
        ++chordsRepeated_;
        Note("(Ctrl+A typed an \"a\", as A alone: given again)");
    }
}

std::string Form1SoakDriver::ClickOn(HWND control, POINT point, ClickEffect effect) {
    const WindowView before = View();
    input_.Click(control, point);
    if (std::string problem = Flush(); !problem.empty()) {
        return problem;
    }
    // Under Wine a click now and then does not arrive, the more often the busier the machine.
    // It counts as lost only when it had something to show and shows none of it: the focus
    // stayed where it was and nothing else changed. Then it is given again (and counted). A
    // click that did part of its work is never given again: the checks that follow see it.
    const bool hadToShow = effect.changesWindow || (effect.takesFocus && before.focus != control);
    if (hadToShow && View() == before) {
        ++clicksRepeated_;
        Note("(no sign of the click on " + NameOf(control) + ": given again)");
        input_.WaitOutDoubleClickTime();
        input_.Click(control, point);
        if (std::string problem = Flush(); !problem.empty()) {
            return problem;
        }
    }
    if (const HWND focus = FocusedControl(program_.WindowThread());
        effect.takesFocus && focus != control) {
        return "a click on " + NameOf(control) + " left the focus on " + NameOf(focus);
    }
    return {};
}

std::string Form1SoakDriver::ClickInMiddle(HWND control, ClickEffect effect) {
    const SIZE size = ClientSize(control);
    return ClickOn(control, {size.cx / 2, size.cy / 2}, effect);
}

std::string Form1SoakDriver::Flush() {
    if (input_.Flush()) {
        return {};
    }
    const HWND foreground = GetForegroundWindow();
    const HWND box = program_.FindDialog();
    return "the window did not take its input within 30 s (hung, or input lost); the focus is on " +
           NameOf(FocusedControl(program_.WindowThread())) + ", the foreground window is \"" +
           Utf8(WindowCaption(foreground)) + "\" of class " + Utf8(ClassOf(foreground)) +
           (box != nullptr ? ", a dialog box \"" + Utf8(WindowCaption(box)) +
                                 "\" shows: " + Utf8(DialogMessage(box))
                           : std::string(", no dialog box shows"));
}

int Form1SoakDriver::ExpectedImageSide() const {
    return testing::GridImageSide(Utf8(ControlText(Control(Form1Control::SpinEdit1))),
                                  checked_[0], checked_[1]);
}

std::string Form1SoakDriver::CheckEveryState() const {
    if (const std::optional<DWORD> code = program_.ExitCode(); code.has_value()) {
        return "the program ended, exit code " + std::to_string(*code);
    }
    if (const HWND box = program_.FindDialog(); box != nullptr) {
        return "a dialog box showed: \"" + Utf8(WindowCaption(box)) +
               "\": " + Utf8(DialogMessage(box));
    }
    if (IsWindowEnabled(program_.Window()) == FALSE) {
        return "the window is disabled";
    }
    for (std::size_t i = 0; i < 3; ++i) {
        const auto position = static_cast<int>(AskControl(Control(kTrackBars[i]), TBM_GETPOS));
        const std::wstring label = ControlText(Control(kValueLabels[i]));
        if (label != std::to_wstring(position)) {
            return Described(LayoutName(kValueLabels[i]) + " beside " + LayoutName(kTrackBars[i]),
                             label, std::to_wstring(position));
        }
        if (position != mixer_.positions[i]) {
            return Described(LayoutName(kTrackBars[i]), std::to_wstring(position),
                             std::to_wstring(mixer_.positions[i]));
        }
    }
    if (const std::wstring edit1 = ControlText(Control(Form1Control::Edit1));
        edit1 != mixer_.literal) {
        return Described("Edit1", edit1, mixer_.literal);
    }
    if (const std::wstring edit2 = ControlText(Control(Form1Control::Edit2));
        edit2 != mixer_.decimal) {
        return Described("Edit2", edit2, mixer_.decimal);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string name = LayoutName(kCheckBoxes[i]);
        const bool checked = AskControl(Control(kCheckBoxes[i]), BM_GETCHECK) == BST_CHECKED;
        if (checked != checked_[i]) {
            return name + (checked ? " is checked" : " is unchecked");
        }
    }
    std::error_code ignored;
    if (std::filesystem::exists(image_, ignored)) {
        return "a grid image was written, but no grid command should have run";
    }

    const HWND spinEdit = Control(Form1Control::SpinEdit1);
    const std::wstring spin = ControlText(spinEdit);
    if (!std::all_of(spin.begin(), spin.end(),
                     [this](wchar_t c) { return MayTypeInSpinField(c, decimalSeparator_); })) {
        return "SpinEdit1 holds a refused character: \"" + Utf8(spin) + "\"";
    }
    if (FocusedControl(program_.WindowThread()) != spinEdit &&
        SpinTextOnFocusLoss(Utf8(spin), kCellSizes).has_value()) {
        return "SpinEdit1 lost the focus holding \"" + Utf8(spin) + "\", outside 10-35";
    }
    return {};
}

Form1SoakDriver::WindowView Form1SoakDriver::View() const {
    WindowView view{};
    view.focus = FocusedControl(program_.WindowThread());
    view.enabled = IsWindowEnabled(program_.Window()) != FALSE;
    view.dialogShown = program_.FindDialog() != nullptr;
    std::error_code ignored;
    // Not a folder put there on purpose.
    view.imageWritten = std::filesystem::is_regular_file(image_, ignored);
    for (std::size_t i = 0; i < view.positions.size(); ++i) {
        view.positions[i] = AskControl(Control(kTrackBars.at(i)), TBM_GETPOS);
    }
    for (std::size_t i = 0; i < view.checks.size(); ++i) {
        view.checks[i] = AskControl(Control(kCheckBoxes.at(i)), BM_GETCHECK);
    }
    view.texts = {ControlText(Control(Form1Control::Edit1)),
                  ControlText(Control(Form1Control::Edit2)),
                  ControlText(Control(Form1Control::SpinEdit1))};
    return view;
}

std::wstring Form1SoakDriver::RandomText(int length) {
    std::wstring text;
    for (; length > 0; --length) {
        text += kLiteralAlphabet[static_cast<std::size_t>(
            Pick(static_cast<int>(kLiteralAlphabet.size())))];
    }
    return text;
}

std::wstring Form1SoakDriver::RandomNumber() {
    // Any 32 bits, the top byte and the sign bit included, in each way of writing a number;
    // small numbers now and then, so that sliders stay in place.
    const std::uint32_t bits = Pick(4) == 0 ? static_cast<std::uint32_t>(Pick(256))
                                            : static_cast<std::uint32_t>(random_());
    wchar_t text[24];
    // Nothing to check: the buffer holds every text these formats make of 32 bits.
    switch (Pick(6)) {
        case 0:
            static_cast<void>(std::swprintf(text, std::size(text), L"$%08X", bits));
            break;
        case 1:
            static_cast<void>(std::swprintf(text, std::size(text), L"0x%x", bits));
            break;
        case 2:
            static_cast<void>(std::swprintf(text, std::size(text), L"-$%X", bits & 0xFFFFFFu));
            break;
        case 3:
            static_cast<void>(std::swprintf(text, std::size(text), L"$00%06X", bits & 0xFFFFFFu));
            break;
        default:
            static_cast<void>(
                std::swprintf(text, std::size(text), L"%d", static_cast<std::int32_t>(bits)));
            break;
    }
    return text;
}

int Form1SoakDriver::Pick(int count) {
    return std::uniform_int_distribution<int>(0, count - 1)(random_);
}

void Form1SoakDriver::Note(std::string action) {
    recent_.push_back(std::move(action));
    if (recent_.size() > kRecentActions) {
        recent_.pop_front();
    }
}

std::string Form1SoakDriver::RecentActions() const {
    std::string list;
    for (const std::string& action : recent_) {
        list += "\n    " + action;
    }
    return list;
}

}  // namespace tavolix::win32::soak
