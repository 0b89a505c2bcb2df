#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "program_under_test.h"
#include "ui/core/form1_layout.h"
#include "user_input.h"

namespace tavolix::win32::soak {

// Plays a careless user on tavolix.exe's window with real keys and clicks: slider keys, texts
// typed into the literal box, the decimal box and the cell-size field, the check boxes, and the
// read and grid commands by mouse, Enter and Space. After each action it checks the whole window
// against what the action must have left. Now and then it puts a folder where the grid image
// goes, so that the command fails: then, and only then, an error box must show.
// Every choice follows from the seed, so a seed repeats a run exactly.
class Form1SoakDriver {
  public:
    // The program runs from `folder`, where it writes its image.
    Form1SoakDriver(ProgramUnderTest& program, UserInput& input, std::filesystem::path folder,
                    std::uint64_t seed);

    // The window as it opens: returns what is wrong, or an empty string.
    std::string CheckStart();
    // Sends one action and checks the window; returns what went wrong, or an empty string.
    std::string Step();
    // The latest actions, oldest first, one a line.
    [[nodiscard]] std::string RecentActions() const;

    [[nodiscard]] int GridImages() const { return gridImages_; }
    [[nodiscard]] int FailedSaves() const { return failedSaves_; }
    [[nodiscard]] int ClicksRepeated() const { return clicksRepeated_; }
    [[nodiscard]] int ChordsRepeated() const { return chordsRepeated_; }

  private:
    // The colour mixer as it must be: slider positions (blue, green, red), Edit1 and Edit2.
    struct Mixer {
        std::array<int, 3> positions;
        std::wstring literal;
        std::wstring decimal;
        bool operator==(const Mixer&) const = default;
    };
    // What a click must show: whether the control takes the keyboard focus (an up-down does
    // not; nor does a button whose command opens an error box, which takes it), and whether
    // something else the checks see must change: a box toggled, an image written, a slider
    // moved.
    struct ClickEffect {
        bool takesFocus = true;
        bool changesWindow = false;
    };
    // Whatever of the window a click can change, as seen from outside.
    struct WindowView {
        HWND focus;
        bool enabled;
        bool dialogShown;
        bool imageWritten;
        std::array<LRESULT, 3> positions;
        std::array<LRESULT, 2> checks;
        std::array<std::wstring, 3> texts;  // Edit1, Edit2, SpinEdit1
        bool operator==(const WindowView&) const = default;
    };
    static Mixer FromPositions(const std::array<int, 3>& positions);

    std::string PressSliderKey();
    std::string TypeInLiteralBox();
    std::string TypeInDecimalBox();
    std::string UseSpinField();
    std::string ToggleCheckBox();
    std::string RunReadCommand();
    std::string RunGridCommand();

    // One key in the focused cell-size field; adds its name to `keys`.
    std::string PressSpinKey(std::wstring& keys);
    std::string CloseErrorBox();
    std::string FocusByTab(HWND control);
    // Shift+Tab from one place of the focus order to another, given again where it went forward
    // as Tab alone does (UserInput::PressKey).
    std::string ShiftTabTo(std::size_t from, std::size_t to);
    // Ctrl+A in the focused Edit1, given again where it typed an "a" as A alone does.
    std::string SelectAllInLiteralBox();
    // A click, given again should it show no sign of having arrived, and a check that the
    // control took the focus when it must.
    std::string ClickOn(HWND control, POINT point, ClickEffect effect);
    std::string ClickInMiddle(HWND control, ClickEffect effect);
    std::string Flush();

    [[nodiscard]] HWND Control(Form1Control control) const {
        return controls_.at(PlaceOf(control));
    }
    [[nodiscard]] std::string NameOf(HWND control) const;
    [[nodiscard]] int ExpectedImageSide() const;
    [[nodiscard]] std::string CheckEveryState() const;
    [[nodiscard]] WindowView View() const;

    // Random characters from the literal box's alphabet, or a well-formed number.
    std::wstring RandomText(int length);
    std::wstring RandomNumber();
    int Pick(int count);
    template <typename Item, std::size_t N>
    const Item& PickFrom(const std::array<Item, N>& items) {
        return items[static_cast<std::size_t>(Pick(static_cast<int>(N)))];
    }
    void Note(std::string action);

    ProgramUnderTest& program_;
    UserInput& input_;
    std::filesystem::path folder_;
    std::filesystem::path image_;
    std::mt19937_64 random_;
    std::deque<std::string> recent_;
    std::array<HWND, kForm1Layout.size()> controls_{};
    HWND upDown_ = nullptr;
    wchar_t decimalSeparator_;

    Mixer mixer_;
    std::array<bool, 2> checked_{false, false};
    int gridImages_ = 0;
    int failedSaves_ = 0;
    int clicksRepeated_ = 0;
    int chordsRepeated_ = 0;
};

}  // namespace tavolix::win32::soak
