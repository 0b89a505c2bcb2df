#pragma once

// The window's Qt controls as the toolkit-free handlers see them (ui/core/controls.h). Each
// adapter only points at its control; the window owns the controls.

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/core/controls.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace tavolix {

class ColorShape;
class SpinEdit;
class TrackBar;

class LabelCaption : public CaptionControl {
  public:
    explicit LabelCaption(QLabel* label) : label_(label) {}
    void SetCaption(std::string_view text) override;

  private:
    QLabel* label_;
};

class LineEditText : public TextControl {
  public:
    explicit LineEditText(QLineEdit* edit) : edit_(edit) {}
    [[nodiscard]] std::string Text() const override;
    void SetText(std::string_view text) override;

  private:
    QLineEdit* edit_;
};

class CheckBoxCheck : public CheckControl {
  public:
    explicit CheckBoxCheck(const QCheckBox* checkBox) : checkBox_(checkBox) {}
    [[nodiscard]] bool Checked() const override;

  private:
    const QCheckBox* checkBox_;
};

class SpinEditValue : public SpinControl {
  public:
    explicit SpinEditValue(const SpinEdit* spinEdit) : spinEdit_(spinEdit) {}
    [[nodiscard]] int Value() const override;

  private:
    const SpinEdit* spinEdit_;
};

class ColorShapeBrush : public ShapeControl {
  public:
    explicit ColorShapeBrush(ColorShape* shape) : shape_(shape) {}
    void SetBrushColor(std::int32_t value) override;

  private:
    ColorShape* shape_;
};

// Moves the slider without raising its changed() signal: the handlers run the slider's handler
// themselves when an assignment moved it.
class TrackBarPosition : public TrackBarControl {
  public:
    explicit TrackBarPosition(TrackBar* trackBar) : trackBar_(trackBar) {}
    [[nodiscard]] int Position() const override;
    void ShowPosition(int position) override;

  private:
    TrackBar* trackBar_;
};

}  // namespace tavolix
