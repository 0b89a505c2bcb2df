#pragma once

// The window's fixed layout, in pixels at 96 dpi, and the settings of its controls: what both
// front ends place and configure. Captions are UTF-8.

#include <array>
#include <string_view>

namespace tavolix {

struct ControlRect {
    int left;
    int top;
    int width;
    int height;
};

inline constexpr std::string_view kWindowCaption = "Tavolix";
inline constexpr int kClientWidth = 510;
inline constexpr int kClientHeight = 134;
// The outer frame's top-left corner on the screen.
inline constexpr int kWindowLeft = 172;
inline constexpr int kWindowTop = 115;
// Character height of the window's font in pixels (8 point at 96 dpi).
inline constexpr int kFontPixelHeight = 11;
inline constexpr std::string_view kFontFamily = "MS Sans Serif";

// Slider settings, the same for the three channels.
inline constexpr int kTrackBarMin = 0;
inline constexpr int kTrackBarMax = 255;
inline constexpr int kTrackBarStart = 128;
inline constexpr int kTrackBarTickFrequency = 10;
inline constexpr int kTrackBarLineSize = 1;
inline constexpr int kTrackBarPageSize = 2;
inline constexpr int kTrackBarThumbLength = 15;

// The cell-size field.
inline constexpr int kCellSizeMin = 10;
inline constexpr int kCellSizeMax = 35;
inline constexpr int kCellSizeStart = 20;
inline constexpr int kSpinRepeatDelayMs = 400;
inline constexpr int kSpinRepeatIntervalMs = 100;

enum class ControlKind { kLabel, kSpinField, kCheckBox, kButton, kShape, kTrackBar, kTextBox };

struct ControlLayout {
    std::string_view name;
    ControlKind kind;
    ControlRect rect;
    std::string_view caption;
};

// Every control of the window, in the order they are created.
inline constexpr std::array kForm1Layout = {
    ControlLayout{"Label1", ControlKind::kLabel, {8, 21, 77, 13}, "Размер ячейки"},
    ControlLayout{"SpinEdit1", ControlKind::kSpinField, {96, 16, 57, 22}, ""},
    ControlLayout{"CheckBox1", ControlKind::kCheckBox, {8, 48, 145, 17}, "Рисовать бордюры"},
    ControlLayout{"CheckBox2", ControlKind::kCheckBox, {8, 72, 145, 17}, "Бордюр с одной стороны"},
    ControlLayout{"BitBtn1", ControlKind::kButton, {8, 96, 145, 25}, "Создать поле"},
    ControlLayout{"Shape1", ControlKind::kShape, {200, 8, 81, 73}, ""},
    ControlLayout{"Label5", ControlKind::kLabel, {289, 12, 7, 13}, "B"},
    ControlLayout{"Label6", ControlKind::kLabel, {289, 43, 8, 13}, "G"},
    ControlLayout{"Label7", ControlKind::kLabel, {289, 76, 8, 13}, "R"},
    ControlLayout{"TrackBar1", ControlKind::kTrackBar, {296, 8, 169, 25}, ""},
    ControlLayout{"TrackBar2", ControlKind::kTrackBar, {296, 40, 169, 25}, ""},
    ControlLayout{"TrackBar3", ControlKind::kTrackBar, {296, 72, 169, 25}, ""},
    ControlLayout{"Label2", ControlKind::kLabel, {461, 8, 33, 17}, ""},
    ControlLayout{"Label3", ControlKind::kLabel, {461, 40, 33, 17}, ""},
    ControlLayout{"Label4", ControlKind::kLabel, {461, 72, 33, 17}, ""},
    ControlLayout{"Edit1", ControlKind::kTextBox, {200, 104, 89, 21}, ""},
    ControlLayout{"BitBtn2", ControlKind::kButton, {288, 104, 57, 22}, "Считать"},
    ControlLayout{"Edit2", ControlKind::kTextBox, {408, 104, 89, 21}, ""},
};

// The controls reached by Tab, in order; the first takes the focus when the window opens.
inline constexpr std::array<std::string_view, 10> kForm1FocusOrder = {
    "SpinEdit1", "BitBtn1", "TrackBar1", "TrackBar2", "TrackBar3",
    "Edit1",     "Edit2",   "BitBtn2",   "CheckBox1", "CheckBox2"};

// Caption labels and the control each one names, the one to its right.
struct LabelFor {
    std::string_view label;
    std::string_view control;
};
inline constexpr std::array kForm1Labels = {
    LabelFor{"Label1", "SpinEdit1"},
    LabelFor{"Label5", "TrackBar1"},
    LabelFor{"Label6", "TrackBar2"},
    LabelFor{"Label7", "TrackBar3"},
};

// The layout entry of the control with this name; a name the window lacks fails to compile when
// used in a constant expression.
consteval const ControlLayout& Form1Control(std::string_view name) {
    for (const ControlLayout& control : kForm1Layout) {
        if (control.name == name) {
            return control;
        }
    }
    throw "no such control";
}

}  // namespace tavolix
