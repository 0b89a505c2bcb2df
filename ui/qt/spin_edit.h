#pragma once

#include <QAbstractSpinBox>

#include "ui/core/spin_field.h"

namespace tavolix {

// A whole-number field with up and down buttons, by the rules of ui/core/spin_field.h. Unlike
// QSpinBox it never rewrites or refuses what is typed on account of the range: a number outside
// it stays until the field loses the focus, and only then is it replaced by the nearest bound.
// Its value and range are properties, which is where Qt's accessibility reads a spin box's.
class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged USER true)
    Q_PROPERTY(int minimum READ minimum CONSTANT)
    Q_PROPERTY(int maximum READ maximum CONSTANT)

  public:
    SpinEdit(int minimum, int maximum, QWidget* parent = nullptr);

    [[nodiscard]] int minimum() const { return range_.min; }
    [[nodiscard]] int maximum() const { return range_.max; }

    // The number the text holds when the whole text reads as one, minimum() otherwise.
    [[nodiscard]] int value() const;
    // Shows the value brought within the range.
    void setValue(int value);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

  signals:
    // A key was refused with a beep.
    void keyRefused();
    void valueChanged(int value);

  protected:
    [[nodiscard]] StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    [[nodiscard]] static bool mayType(const QString& text);
    void refuse(QKeyEvent* event);
    void reportValue();

    SpinRange range_;
    int reportedValue_;
    // Wheel turns short of a whole notch, kept for the next turn (a fine-grained wheel, a
    // touchpad).
    int wheelRemainder_ = 0;
    bool focusedBefore_ = false;
};

}  // namespace tavolix
