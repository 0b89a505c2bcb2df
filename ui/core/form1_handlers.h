#pragma once

// The window's behaviour, free of any toolkit: the handlers that tie the controls to the colour
// conversions and the field grid. Each front end creates the controls, turns their events into
// calls of these handlers and shows the errors they throw.

#include <algorithm>
#include <array>

#include "ui/core/controls.h"
#include "ui/core/form1_layout.h"

namespace tavolix {

// The controls the handlers read and write, by their names on the window.
struct Form1Controls {
    SpinControl& SpinEdit1;      // cell size
    CheckControl& CheckBox1;     // "Рисовать бордюры"
    CheckControl& CheckBox2;     // "Бордюр с одной стороны"
    ShapeControl& Shape1;        // colour swatch
    TrackBarControl& TrackBar1;  // blue
    TrackBarControl& TrackBar2;  // green
    TrackBarControl& TrackBar3;  // red
    CaptionControl& Label2;      // blue's value
    CaptionControl& Label3;      // green's value
    CaptionControl& Label4;      // red's value
    TextControl& Edit1;          // colour literal
    TextControl& Edit2;          // decimal value
};

class Form1Handlers {
  public:
    explicit Form1Handlers(const Form1Controls& controls) : c_(controls) {}

    void FormCreate();
    void FormShow();
    // A slider's handler: runs on every movement by the user, and on a program assignment that
    // moved it.
    void TrackBar1Change();
    void TrackBar2Change();
    void TrackBar3Change();
    // The grid command: draws the field and writes it beside the program file. Throws FileError
    // when the file cannot be written.
    void BitBtn1Click();
    // The read command: reads Edit1 back into the sliders, the decimal box and the swatch.
    void BitBtn2Click();

  private:
    void UpdateColor();
    // A program assignment of a slider's position: brought within the slider's range, and when
    // that moves the slider, its handler runs before this returns.
    void AssignPosition(TrackBarControl& trackBar, int position, void (Form1Handlers::*handler)());

    Form1Controls c_;
};

// A handler the user runs through a control.
using Form1Handler = void (Form1Handlers::*)();

// What each control the user acts on runs: a button its click's handler, a slider the handler
// of its change.
struct ControlHandler {
    Form1Control control;
    Form1Handler handler;
};
inline constexpr std::array kForm1ControlHandlers = {
    ControlHandler{Form1Control::BitBtn1, &Form1Handlers::BitBtn1Click},
    ControlHandler{Form1Control::TrackBar1, &Form1Handlers::TrackBar1Change},
    ControlHandler{Form1Control::TrackBar2, &Form1Handlers::TrackBar2Change},
    ControlHandler{Form1Control::TrackBar3, &Form1Handlers::TrackBar3Change},
    ControlHandler{Form1Control::BitBtn2, &Form1Handlers::BitBtn2Click},
};

// The handler a control runs; none (nullptr) for a control that runs none.
[[nodiscard]] constexpr Form1Handler HandlerOf(Form1Control control) {
    for (const ControlHandler& entry : kForm1ControlHandlers) {
        if (entry.control == control) {
            return entry.handler;
        }
    }
    return nullptr;
}

// Every button and every slider runs one handler, and nothing else runs any.
static_assert(std::ranges::all_of(kForm1Controls, [](Form1Control control) {
    const ControlKind kind = LayoutOf(control).kind;
    const bool runsOne =
        std::ranges::count(kForm1ControlHandlers, control, &ControlHandler::control) == 1;
    return runsOne == (kind == ControlKind::kButton || kind == ControlKind::kTrackBar);
}));

}  // namespace tavolix
