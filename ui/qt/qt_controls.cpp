#include "ui/qt/qt_controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "ui/qt/color_shape.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/spin_edit.h"
#include "ui/qt/track_bar.h"

namespace tavolix {
void LabelCaption::SetCaption(std::string_view text) {
    label_->setText(ToQString(text));
}

std::string LineEditText::Text() const {
    return edit_->text().toStdString();
}

void LineEditText::SetText(std::string_view text) {
    edit_->setText(ToQString(text));
}

bool CheckBoxCheck::Checked() const {
    return checkBox_->isChecked();
}

int SpinEditValue::Value() const {
    return spinEdit_->value();
}

void ColorShapeBrush::SetBrushColor(std::int32_t value) {
    shape_->setBrushColor(value);
}

int TrackBarPosition::Position() const {
    return trackBar_->value();
}

void TrackBarPosition::ShowPosition(int position) {
    trackBar_->setValueSilently(position);
}

}  // namespace tavolix
