#include "ui/spin_edit.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include "color/color_conversions.h"

namespace tavolix {

SpinEdit::SpinEdit(int minValue, int maxValue, QWidget* parent)
    : QAbstractSpinBox(parent), minValue_(minValue), maxValue_(maxValue) {
    SetValue(minValue);
}

int SpinEdit::Value() const {
    const NumberReading reading = ReadNumber(text().toStdString());
    return reading.Complete() ? reading.value : minValue_;
}

void SpinEdit::SetValue(int value) {
    lineEdit()->setText(QString::fromStdString(FormatDecimal(Clamp(value))));
}

void SpinEdit::stepBy(int steps) {
    // Wide arithmetic: a typed 2147483647 still steps up to the bound without overflowing.
    SetValue(Clamp(static_cast<long long>(Value()) + steps));
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const {
    // The buttons always work; a step past a bound lands on the bound.
    return StepUpEnabled | StepDownEnabled;
}

void SpinEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Kept here so that the window's default button does not get it.
            Refuse(event);
            return;
        case Qt::Key_Up:
        case Qt::Key_Down:
            stepBy(event->key() == Qt::Key_Up ? 1 : -1);
            event->accept();
            return;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // A text field has no pages; QAbstractSpinBox would step by ten.
            event->accept();
            return;
        default:
            break;
    }
    // Ctrl and Meta make shortcuts (select all, paste), not typed characters.
    const bool shortcut = (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) != 0;
    if (!shortcut && !MayType(event->text())) {
        Refuse(event);
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void SpinEdit::focusOutEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusOutEvent(event);
    // A popup, such as the field's own context menu, takes the focus only while it is open.
    if (event->reason() == Qt::PopupFocusReason) {
        return;
    }
    const int value = Value();
    if (Clamp(value) != value) {
        SetValue(value);
    }
}

void SpinEdit::wheelEvent(QWheelEvent* event) {
    // Only the buttons and the arrow keys step the value.
    event->ignore();
}

bool SpinEdit::MayType(const QString& text) const {
    if (text.isEmpty() || !text.front().isPrint()) {
        return true;  // editing keys and shortcuts
    }
    const QString decimalSeparator = QLocale().decimalPoint();
    return std::all_of(text.begin(), text.end(), [&](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || decimalSeparator.contains(c);
    });
}

void SpinEdit::Refuse(QKeyEvent* event) {
    event->accept();
    QApplication::beep();
    emit KeyRefused();
}

int SpinEdit::Clamp(long long value) const {
    return static_cast<int>(std::clamp<long long>(value, minValue_, maxValue_));
}

}  // namespace tavolix
