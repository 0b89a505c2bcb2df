#pragma once

#include <QAbstractSpinBox>

namespace tavolix {

// A whole-number field with up and down buttons. Unlike QSpinBox it never rewrites or refuses
// what is typed on account of the range: a number outside it stays until the field loses the
// focus, and only then is it replaced by the nearest bound.
class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT

  public:
    SpinEdit(int minimum, int maximum, QWidget* parent = nullptr);

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }

    // The number the text holds when the whole text reads as one, minimum() otherwise.
    int value() const;
    // Shows the value brought within the range.
    void setValue(int value);

    void stepBy(int steps) override;

  signals:
    // A key was refused with a beep.
    void keyRefused();

  protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    bool mayType(const QString& text) const;
    void refuse(QKeyEvent* event);
    int clamp(long long value) const;

    int minimum_;
    int maximum_;
};

}  // namespace tavolix
