#pragma once

// The window's fixed layout, in pixels at 96 dpi, and the settings of its controls: what both
// front ends place and configure. Captions are UTF-8.

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tavolix {

struct ControlRect {
    int left;
    int top;
    int width;
    int height;
};

inline constexpr std::string_view kWindowCaption = "Tavolix";
// The title of the box that tells why the program could not start: the window's caption, since
// the application title (field/application_title.h) may be what could not be found out.
inline constexpr std::string_view kStartFailureTitle = kWindowCaption;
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

// What sets a control apart from the others of its kind.
enum class ControlTrait {
    kNone,
    kDefaultButton,  // the button Enter presses where the focused control leaves Enter alone
    kReadOnly,       // a text box that shows its text but takes no typing
    kValueLabel,     // a label the handlers write a number into, at the right of its fixed box
};

// What a control's tooltip tells; screen readers read it as the control's description.
enum class Tooltip {
    kNone,
    kColorLiteral,  // the byte order of the colour literal
    kDecimalValue,  // that the box shows the same colour in decimal
    kImagePath,     // where the grid command writes its image
    kSwatchColor,   // the colour the swatch paints
};

struct ControlLayout {
    std::string_view name;
    ControlKind kind;
    ControlRect rect;
    std::string_view caption;
    Tooltip tooltip = Tooltip::kNone;
    ControlTrait trait = ControlTrait::kNone;
};

// Every control of the window, in the order they are created. A row a control (the formatter
// would give each field of a longer row a line of its own).
// clang-format off
inline constexpr std::array kForm1Layout = {
    ControlLayout{"Label1", ControlKind::kLabel, {8, 21, 77, 13}, "Размер ячейки"},
    ControlLayout{"SpinEdit1", ControlKind::kSpinField, {96, 16, 57, 22}, ""},
    ControlLayout{"CheckBox1", ControlKind::kCheckBox, {8, 48, 145, 17}, "Рисовать бордюры"},
    ControlLayout{"CheckBox2", ControlKind::kCheckBox, {8, 72, 145, 17}, "Бордюр с одной стороны"},
    ControlLayout{"BitBtn1", ControlKind::kButton, {8, 96, 145, 25}, "Создать поле",
                  Tooltip::kImagePath, ControlTrait::kDefaultButton},
    ControlLayout{"Shape1", ControlKind::kShape, {200, 8, 81, 73}, "",
                  Tooltip::kSwatchColor},
    ControlLayout{"Label5", ControlKind::kLabel, {289, 12, 7, 13}, "B"},
    ControlLayout{"Label6", ControlKind::kLabel, {289, 43, 8, 13}, "G"},
    ControlLayout{"Label7", ControlKind::kLabel, {289, 76, 8, 13}, "R"},
    ControlLayout{"TrackBar1", ControlKind::kTrackBar, {296, 8, 169, 25}, ""},
    ControlLayout{"TrackBar2", ControlKind::kTrackBar, {296, 40, 169, 25}, ""},
    ControlLayout{"TrackBar3", ControlKind::kTrackBar, {296, 72, 169, 25}, ""},
    ControlLayout{"Label2", ControlKind::kLabel, {461, 8, 33, 17}, "",
                  Tooltip::kNone, ControlTrait::kValueLabel},
    ControlLayout{"Label3", ControlKind::kLabel, {461, 40, 33, 17}, "",
                  Tooltip::kNone, ControlTrait::kValueLabel},
    ControlLayout{"Label4", ControlKind::kLabel, {461, 72, 33, 17}, "",
                  Tooltip::kNone, ControlTrait::kValueLabel},
    ControlLayout{"Edit1", ControlKind::kTextBox, {200, 104, 89, 21}, "",
                  Tooltip::kColorLiteral},
    ControlLayout{"BitBtn2", ControlKind::kButton, {288, 104, 57, 22}, "Считать"},
    ControlLayout{"Edit2", ControlKind::kTextBox, {408, 104, 89, 21}, "",
                  Tooltip::kDecimalValue, ControlTrait::kReadOnly},
};
// clang-format on

// The place in kForm1Layout of the control of that name; none for a name the window lacks.
[[nodiscard]] constexpr std::optional<std::size_t> Form1PlaceNamed(std::string_view name) {
    for (std::size_t place = 0; place < kForm1Layout.size(); ++place) {
        if (kForm1Layout[place].name == name) {
            return place;
        }
    }
    return std::nullopt;
}

// The controls by their place in kForm1Layout, for the code that reaches a certain one: a name
// the table lacks fails to compile.
enum class Form1Control : std::size_t {
    Label1 = Form1PlaceNamed("Label1").value(),
    SpinEdit1 = Form1PlaceNamed("SpinEdit1").value(),
    CheckBox1 = Form1PlaceNamed("CheckBox1").value(),
    CheckBox2 = Form1PlaceNamed("CheckBox2").value(),
    BitBtn1 = Form1PlaceNamed("BitBtn1").value(),
    Shape1 = Form1PlaceNamed("Shape1").value(),
    Label5 = Form1PlaceNamed("Label5").value(),
    Label6 = Form1PlaceNamed("Label6").value(),
    Label7 = Form1PlaceNamed("Label7").value(),
    TrackBar1 = Form1PlaceNamed("TrackBar1").value(),
    TrackBar2 = Form1PlaceNamed("TrackBar2").value(),
    TrackBar3 = Form1PlaceNamed("TrackBar3").value(),
    Label2 = Form1PlaceNamed("Label2").value(),
    Label3 = Form1PlaceNamed("Label3").value(),
    Label4 = Form1PlaceNamed("Label4").value(),
    Edit1 = Form1PlaceNamed("Edit1").value(),
    BitBtn2 = Form1PlaceNamed("BitBtn2").value(),
    Edit2 = Form1PlaceNamed("Edit2").value(),
};

[[nodiscard]] constexpr std::size_t PlaceOf(Form1Control control) {
    return static_cast<std::size_t>(control);
}

[[nodiscard]] constexpr const ControlLayout& LayoutOf(Form1Control control) {
    return kForm1Layout.at(PlaceOf(control));
}

// Every control, in the table's order.
inline constexpr std::array<Form1Control, kForm1Layout.size()> kForm1Controls = [] {
    std::array<Form1Control, kForm1Layout.size()> controls{};
    for (std::size_t place = 0; place < controls.size(); ++place) {
        controls.at(place) = static_cast<Form1Control>(place);
    }
    return controls;
}();

// Each name once, so that a name says which control it is.
static_assert([] {
    for (std::size_t place = 0; place < kForm1Layout.size(); ++place) {
        if (Form1PlaceNamed(kForm1Layout.at(place).name) != place) {
            return false;
        }
    }
    return true;
}());

// The default button: the one control of that trait, which must be a button.
inline constexpr Form1Control kForm1DefaultButton = [] {
    std::optional<Form1Control> found;
    for (const Form1Control control : kForm1Controls) {
        if (LayoutOf(control).trait == ControlTrait::kDefaultButton) {
            if (found.has_value() || LayoutOf(control).kind != ControlKind::kButton) {
                throw "the default button must be one button";
            }
            found = control;
        }
    }
    return found.value();
}();

// The button that shows the OK glyph (ok_glyph.h) before its caption.
inline constexpr Form1Control kForm1GlyphButton = Form1Control::BitBtn1;
static_assert(LayoutOf(kForm1GlyphButton).kind == ControlKind::kButton);

// Only a text box is read-only.
static_assert(std::ranges::all_of(kForm1Layout, [](const ControlLayout& control) {
    return control.trait != ControlTrait::kReadOnly || control.kind == ControlKind::kTextBox;
}));

// A label is a value label exactly when it has no caption of its own: the handlers give it its
// text.
static_assert(std::ranges::all_of(kForm1Layout, [](const ControlLayout& control) {
    return (control.trait == ControlTrait::kValueLabel) ==
           (control.kind == ControlKind::kLabel && control.caption.empty());
}));

// The controls reached by Tab, in order; the first takes the focus when the window opens.
inline constexpr std::array kForm1FocusOrder = {Form1Control::SpinEdit1, Form1Control::BitBtn1,
                                                Form1Control::TrackBar1, Form1Control::TrackBar2,
                                                Form1Control::TrackBar3, Form1Control::Edit1,
                                                Form1Control::Edit2,     Form1Control::BitBtn2,
                                                Form1Control::CheckBox1, Form1Control::CheckBox2};

// Caption labels and the control each one names, the one to its right.
struct LabelFor {
    Form1Control label;
    Form1Control control;
};
inline constexpr std::array kForm1Labels = {
    LabelFor{Form1Control::Label1, Form1Control::SpinEdit1},
    LabelFor{Form1Control::Label5, Form1Control::TrackBar1},
    LabelFor{Form1Control::Label6, Form1Control::TrackBar2},
    LabelFor{Form1Control::Label7, Form1Control::TrackBar3},
};

}  // namespace tavolix
