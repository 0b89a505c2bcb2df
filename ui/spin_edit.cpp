#include "ui/spin_edit.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include "color/color_conversions.h"

namespace tavolix {

SpinEdit::SpinEdit(int minimum, int maximum, QWidget* parent)
    : QAbstractSpinBox(parent), minimum_(minimum), maximum_(maximum) {
    setValue(minimum);
}

int SpinEdit::value() const {
    const NumberReading reading = ReadNumber(text().toStdString());
    return reading.Complete() ? reading.value : minimum_;
}

void SpinEdit::setValue(int value) {
    lineEdit()->setText(QString::fromStdString(FormatDecimal(clamp(value))));
}

void SpinEdit::stepBy(int steps) {
    // Wide arithmetic: a typed 2147483647 still steps up to the bound without overflowing.
    setValue(clamp(static_cast<long long>(value()) + steps));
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
            refuse(event);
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
    if (!shortcut && !mayType(event->text())) {
        refuse(event);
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
    const int typed = value();
    if (clamp(typed) != typed) {
        setValue(typed);
    }
}

void SpinEdit::wheelEvent(QWheelEvent* event) {
    // Only the buttons and the arrow keys step the value.
    event->ignore();
}

bool SpinEdit::mayType(const QString& text) const {
    if (text.isEmpty() || !text.front().isPrint()) {
        return true;  // editing keys and shortcuts
    }
    const QString decimalSeparator = QLocale().decimalPoint();
    return std::all_of(text.begin(), text.end(), [&](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || decimalSeparator.contains(c);
    });
}

void SpinEdit::refuse(QKeyEvent* event) {
    event->accept();
    QApplication::beep();
    emit keyRefused();
}

int SpinEdit::clamp(long long value) const {
    return static_cast<int>(std::clamp<long long>(value, minimum_, maximum_));
}

}  // namespace tavolix
