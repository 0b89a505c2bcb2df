#pragma once

// The window's behaviour, free of any toolkit: the handlers that tie the controls to the colour
// conversions and the field grid. Each front end creates the controls, turns their events into
// calls of these handlers and shows the errors they throw.

#include "ui/core/controls.h"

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

}  // namespace tavolix
