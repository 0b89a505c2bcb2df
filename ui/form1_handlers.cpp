// The window's event handlers: the colour mixer and the grid command.

#include <cstdint>
#include <string>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "color/color_conversions.h"
#include "field/field_grid.h"
#include "field/field_image_file.h"
#include "ui/color_shape.h"
#include "ui/form1.h"
#include "ui/spin_edit.h"
#include "ui/track_bar.h"

namespace tavolix {
namespace {

QString ToText(const std::string& text) {
    return QString::fromStdString(text);
}

std::int32_t ReadTypedNumber(const QLineEdit* edit) {
    return ParseNumber(edit->text().toStdString());
}

}  // namespace

void TForm1::FormCreate() {
    TrackBar1Change();
    TrackBar2Change();
    TrackBar3Change();
}

void TForm1::FormShow() {
    UpdateColor();
}

void TForm1::TrackBar1Change() {
    Label2->setText(ToText(FormatDecimal(TrackBar1->value())));
    UpdateColor();
}

void TForm1::TrackBar2Change() {
    Label3->setText(ToText(FormatDecimal(TrackBar2->value())));
    UpdateColor();
}

void TForm1::TrackBar3Change() {
    Label4->setText(ToText(FormatDecimal(TrackBar3->value())));
    UpdateColor();
}

void TForm1::UpdateColor() {
    Edit1->setText(
        ToText(ComposeColorLiteral(TrackBar1->value(), TrackBar2->value(), TrackBar3->value())));
    const std::int32_t value = ReadTypedNumber(Edit1);
    Edit2->setText(ToText(FormatDecimal(value)));
    Shape1->setBrushColor(value);
}

void TForm1::BitBtn1Click() {
    const int cellsPerSide = CellsPerSide(CheckBox1->isChecked(), CheckBox2->isChecked());
    const FieldImage image = DrawFieldGrid(SpinEdit1->value(), cellsPerSide);
    SaveBitmapFile(image, FieldImagePath());
}

void TForm1::BitBtn2Click() {
    const std::int32_t value = ReadTypedNumber(Edit1);
    const ColorChannels channels = SplitColorValue(value);
    // Each assignment that moves a slider runs its handler before the next one.
    TrackBar1->setValue(channels.blue);
    TrackBar2->setValue(channels.green);
    TrackBar3->setValue(channels.red);
    Edit2->setText(ToText(FormatDecimal(value)));
    Shape1->setBrushColor(value);
}

}  // namespace tavolix
