#include "ui/core/form1_handlers.h"

#include <algorithm>
#include <cstdint>

#include "color/color_conversions.h"
#include "field/field_grid.h"
#include "field/field_image_file.h"
#include "ui/core/form1_layout.h"

namespace tavolix {

void Form1Handlers::FormCreate() {
    TrackBar1Change();
    TrackBar2Change();
    TrackBar3Change();
}

void Form1Handlers::FormShow() {
    UpdateColor();
}

void Form1Handlers::TrackBar1Change() {
    c_.Label2.SetCaption(FormatDecimal(c_.TrackBar1.Position()));
    UpdateColor();
}

void Form1Handlers::TrackBar2Change() {
    c_.Label3.SetCaption(FormatDecimal(c_.TrackBar2.Position()));
    UpdateColor();
}

void Form1Handlers::TrackBar3Change() {
    c_.Label4.SetCaption(FormatDecimal(c_.TrackBar3.Position()));
    UpdateColor();
}

void Form1Handlers::UpdateColor() {
    c_.Edit1.SetText(ComposeColorLiteral(c_.TrackBar1.Position(), c_.TrackBar2.Position(),
                                         c_.TrackBar3.Position()));
    // Read back through the literal box rather than taken from the positions: the number the
    // decimal box and the swatch show is what the literal box's text reads as, so the two boxes
    // can never disagree.
    const std::int32_t value = ParseNumber(c_.Edit1.Text());
    c_.Edit2.SetText(FormatDecimal(value));
    c_.Shape1.SetBrushColor(value);
}

void Form1Handlers::BitBtn1Click() {
    const int cellsPerSide = CellsPerSide(c_.CheckBox1.Checked(), c_.CheckBox2.Checked());
    const FieldImage image = DrawFieldGrid(c_.SpinEdit1.Value(), cellsPerSide);
    SaveBitmapFile(image, FieldImagePath());
}

void Form1Handlers::BitBtn2Click() {
    const std::int32_t value = ParseNumber(c_.Edit1.Text());
    const ColorChannels channels = SplitColorValue(value);
    AssignPosition(c_.TrackBar1, channels.blue, &Form1Handlers::TrackBar1Change);
    AssignPosition(c_.TrackBar2, channels.green, &Form1Handlers::TrackBar2Change);
    AssignPosition(c_.TrackBar3, channels.red, &Form1Handlers::TrackBar3Change);
    c_.Edit2.SetText(FormatDecimal(value));
    c_.Shape1.SetBrushColor(value);
}

void Form1Handlers::AssignPosition(TrackBarControl& trackBar, int position,
                                   void (Form1Handlers::*handler)()) {
    const int clamped = std::clamp(position, kTrackBarMin, kTrackBarMax);
    if (clamped == trackBar.Position()) {
        return;
    }
    trackBar.ShowPosition(clamped);
    (this->*handler)();
}

}  // namespace tavolix
