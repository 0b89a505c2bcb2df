#include "ui/qt/spin_edit.h"

#include <algorithm>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include "color/color_conversions.h"
#include "ui/qt/one_line_validator.h"
#include "ui/qt/qt_text.h"

namespace tavolix {

SpinEdit::SpinEdit(int minimum, int maximum, QWidget* parent)
    : QAbstractSpinBox(parent), range_{minimum, maximum}, reportedValue_(minimum) {
    setValue(minimum);
    connect(lineEdit(), &QLineEdit::textChanged, this, &SpinEdit::reportValue);
}

int SpinEdit::value() const {
    return SpinFieldValue(text().toStdString(), range_);
}

void SpinEdit::setValue(int value) {
    lineEdit()->setText(ToQString(FormatDecimal(std::clamp(value, range_.min, range_.max))));
}

void SpinEdit::stepBy(int steps) {
    lineEdit()->setText(ToQString(SteppedSpinText(text().toStdString(), steps, range_)));
}

QValidator::State SpinEdit::validate(QString& input, int& pos) const {
    // Any text may stand while it is edited; only a pasted line break goes.
    OneLineValidator::CutAtLineBreak(input, pos);
    return QValidator::Acceptable;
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

void SpinEdit::focusInEvent(QFocusEvent* event) {
    // Tab and Shift+Tab select the text here already. The focus the window gives when it opens
    // selects it too, so that typing replaces the number, as in a native dialog's first box; a
    // later activation gives the focus back with the text as it was left, a click places the
    // caret.
    const bool windowOpens = event->reason() == Qt::ActiveWindowFocusReason && !focusedBefore_;
    focusedBefore_ = true;
    QAbstractSpinBox::focusInEvent(event);
    if (windowOpens) {
        selectAll();
    }
}

void SpinEdit::focusOutEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusOutEvent(event);
    // A popup, such as the field's own context menu, takes the focus only while it is open.
    if (event->reason() == Qt::PopupFocusReason) {
        return;
    }
    if (const auto clamped = SpinTextOnFocusLoss(text().toStdString(), range_)) {
        lineEdit()->setText(ToQString(*clamped));
    }
}

void SpinEdit::wheelEvent(QWheelEvent* event) {
    // One step a notch, whatever the desktop's scroll speed or the keys held (QAbstractSpinBox
    // steps by ten with Ctrl).
    constexpr int kNotch = 120;
    wheelRemainder_ += event->angleDelta().y();
    const int notches = wheelRemainder_ / kNotch;
    wheelRemainder_ -= notches * kNotch;
    if (notches != 0) {
        stepBy(notches);
    }
    event->accept();
}

bool SpinEdit::mayType(const QString& text) {
    if (text.isEmpty() || !text.front().isPrint()) {
        return true;  // editing keys and shortcuts
    }
    const QList<uint> separator = QLocale().decimalPoint().toUcs4();
    const auto decimalSeparator = static_cast<char32_t>(separator.value(0));
    const QList<uint> typed = text.toUcs4();
    return std::all_of(typed.begin(), typed.end(), [&](uint character) {
        return MayTypeInSpinField(static_cast<char32_t>(character), decimalSeparator);
    });
}

void SpinEdit::reportValue() {
    const int current = value();
    if (current == reportedValue_) {
        return;
    }
    reportedValue_ = current;
    emit valueChanged(current);
    QAccessibleValueChangeEvent change(this, current);
    QAccessible::updateAccessibility(&change);
}

void SpinEdit::refuse(QKeyEvent* event) {
    event->accept();
    QApplication::beep();
    emit keyRefused();
}

}  // namespace tavolix
