#pragma once

#include <QAbstractSpinBox>

namespace tavolix {

// A whole-number field with up and down buttons. Unlike QSpinBox it never rewrites or refuses
// what is typed on account of the range: a number outside it stays until the field loses the
// focus, and only then is it replaced by the nearest bound.
class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT

  public:
    SpinEdit(int minValue, int maxValue, QWidget* parent = nullptr);

    int MinValue() const { return minValue_; }
    int MaxValue() const { return maxValue_; }

    // The number the text holds when the whole text reads as one, MinValue() otherwise.
    int Value() const;
    // Shows the value brought within the range.
    void SetValue(int value);

    void stepBy(int steps) override;

  signals:
    // A key was refused with a beep.
    void KeyRefused();

  protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    bool MayType(const QString& text) const;
    void Refuse(QKeyEvent* event);
    int Clamp(long long value) const;

    int minValue_;
    int maxValue_;
};

}  // namespace tavolix
