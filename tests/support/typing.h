#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace tavolix::testing {

// Types text key by key into a widget. Unlike QTest::keyClicks it also carries characters
// outside Latin-1 (Cyrillic letters), which then arrive with no key code, as from a keyboard
// layout the toolkit does not map.
inline void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        const ushort code = c.toUpper().unicode();
        const int key = code < 0x80 ? int{code} : int{Qt::Key_unknown};
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

}  // namespace tavolix::testing
