#include <algorithm>
#include <climits>
#include <memory>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QStyleOptionSpinBox>
#include <QVBoxLayout>
#include <QtTest>

#include "support/typing.h"
#include "ui/qt/control_style.h"
#include "ui/qt/spin_edit.h"

namespace tavolix {
namespace {

// A window holding the spin field and a text box to move the focus to; it records the Enter
// keys that reach it, as a window's default button would see them.
class Host : public QWidget {
  public:
    Host()
        : style(new ControlStyle(this)),
          spin(new SpinEdit(10, 35, this)),
          other(new QLineEdit(this)) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(spin);
        layout->addWidget(other);
        spin->setStyle(style);
        spin->setValue(20);
    }

    ControlStyle* style;
    SpinEdit* spin;
    QLineEdit* other;
    int entersSeen = 0;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            ++entersSeen;
        }
    }
};

// The value changes announced to screen readers while a test listens: the object and the value.
std::vector<std::pair<QObject*, int>>& AnnouncedValues() {
    static std::vector<std::pair<QObject*, int>> announced;
    return announced;
}
void RecordValueChange(QAccessibleEvent* event) {
    if (event->type() == QAccessible::ValueChanged) {
        AnnouncedValues().emplace_back(
            event->object(), static_cast<QAccessibleValueChangeEvent*>(event)->value().toInt());
    }
}

enum class Leaving { ContextMenu, Tab, Click, OtherWindow };

QRect ButtonRect(SpinEdit* spin, QStyle::SubControl button) {
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame |
                         QStyle::SC_SpinBoxEditField;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    option.frame = true;
    return spin->style()->subControlRect(QStyle::CC_SpinBox, &option, button, spin);
}

}  // namespace

class SpinEditTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        host_ = std::make_unique<Host>();
        host_->show();
        host_->activateWindow();  // no window manager activates it on a bare X display
        QVERIFY(QTest::qWaitForWindowActive(host_.get()));
        host_->spin->setFocus();
        QTRY_VERIFY(host_->spin->hasFocus());
        edit()->clear();
    }
    void cleanup() {
        host_.reset();
        QLocale::setDefault(QLocale::c());
    }

    void typing_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("refused");

        QTest::newRow("digits") << "25"
                                << "25" << 0;
        QTest::newRow("signs") << "+-7"
                               << "+-7" << 0;
        QTest::newRow("above the range while typing") << "50"
                                                      << "50" << 0;
        QTest::newRow("letters refused") << "1a2"
                                         << "12" << 1;
        QTest::newRow("hexadecimal marks refused") << "$x1F"
                                                   << "1" << 3;
        QTest::newRow("space refused") << " 5"
                                       << "5" << 1;
        QTest::newRow("Cyrillic refused") << "Я5ж"
                                          << "5" << 2;
        QTest::newRow("other punctuation refused") << "1;/5"
                                                   << "15" << 2;
    }
    void typing() {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, refused);
        QSignalSpy refusals(host_->spin, &SpinEdit::keyRefused);

        testing::TypeText(host_->spin, keys);

        QCOMPARE(host_->spin->text(), text);
        QCOMPARE(refusals.count(), refused);
    }

    void decimalSeparatorFollowsLocale_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");

        QTest::newRow("Russian comma") << QLocale(QLocale::Russian) << "1,5"
                                       << "1,5";
        QTest::newRow("Russian point refused") << QLocale(QLocale::Russian) << "1.5"
                                               << "15";
        QTest::newRow("English point") << QLocale(QLocale::English) << "1.5"
                                       << "1.5";
        QTest::newRow("English comma refused") << QLocale(QLocale::English) << "1,5"
                                               << "15";
    }
    void decimalSeparatorFollowsLocale() {
        QFETCH(QLocale, locale);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QLocale::setDefault(locale);

        testing::TypeText(host_->spin, keys);

        QCOMPARE(host_->spin->text(), text);
    }

    void editingKeysWork() {
        testing::TypeText(host_->spin, "123");
        QTest::keyClick(host_->spin, Qt::Key_Backspace);
        QTest::keyClick(host_->spin, Qt::Key_Home);
        QTest::keyClick(host_->spin, Qt::Key_Delete);
        QCOMPARE(host_->spin->text(), QString("2"));

        QTest::keyClick(host_->spin, Qt::Key_A, Qt::ControlModifier);
        testing::TypeText(host_->spin, "31");
        QCOMPARE(host_->spin->text(), QString("31"));
    }

    void value_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");

        QTest::newRow("in range") << "20" << 20;
        QTest::newRow("plus sign") << "+20" << 20;
        QTest::newRow("leading zeros") << "007" << 7;
        QTest::newRow("above the range") << "50" << 50;
        QTest::newRow("negative") << "-5" << -5;
        QTest::newRow("largest") << "2147483647" << INT_MAX;
        QTest::newRow("smallest") << "-2147483648" << INT_MIN;
        QTest::newRow("empty") << "" << 10;
        QTest::newRow("lone minus") << "-" << 10;
        QTest::newRow("lone plus") << "+" << 10;
        QTest::newRow("decimal separator") << "1.5" << 10;
        QTest::newRow("sign after digits") << "12-" << 10;
        QTest::newRow("two signs") << "+-7" << 10;
        QTest::newRow("out of 32 bits") << "2147483648" << 10;
    }
    void value() {
        QFETCH(QString, text);
        QFETCH(int, value);
        edit()->setText(text);
        QCOMPARE(host_->spin->value(), value);
    }

    void leavingTheFieldClamps_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");

        QTest::newRow("above the range") << "50"
                                         << "35";
        QTest::newRow("below the range") << "5"
                                         << "10";
        QTest::newRow("negative") << "-3"
                                  << "10";
        QTest::newRow("leading zeros below the range") << "007"
                                                       << "10";
        QTest::newRow("upper bound kept") << "35"
                                          << "35";
        QTest::newRow("in range kept as typed") << "+020"
                                                << "+020";
        QTest::newRow("no number kept") << "-"
                                        << "-";
        QTest::newRow("empty kept") << ""
                                    << "";
        QTest::newRow("out of 32 bits kept") << "99999999999"
                                             << "99999999999";
    }
    void leavingTheFieldClamps() {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        testing::TypeText(host_->spin, typed);
        QCOMPARE(host_->spin->text(), typed);

        host_->other->setFocus();
        QTRY_VERIFY(host_->other->hasFocus());

        QCOMPARE(host_->spin->text(), text);
    }

    void stepping_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("action");  // a key, or a button's sub-control
        QTest::addColumn<QString>("text");

        const int upKey = Qt::Key_Up;
        const int downKey = Qt::Key_Down;
        const int upButton = QStyle::SC_SpinBoxUp;
        const int downButton = QStyle::SC_SpinBoxDown;
        QTest::newRow("up key") << "20" << upKey << "21";
        QTest::newRow("down key") << "20" << downKey << "19";
        QTest::newRow("up key at the top") << "35" << upKey << "35";
        QTest::newRow("down key at the bottom") << "10" << downKey << "10";
        QTest::newRow("up key above the range") << "50" << upKey << "35";
        QTest::newRow("down key above the range") << "50" << downKey << "35";
        QTest::newRow("up key below the range") << "3" << upKey << "10";
        QTest::newRow("up key from no number") << "" << upKey << "11";
        QTest::newRow("down key from no number") << "1.5" << downKey << "10";
        QTest::newRow("up key from the largest number") << "2147483647" << upKey << "35";
        QTest::newRow("down key from the smallest") << "-2147483648" << downKey << "10";
        QTest::newRow("page up does nothing") << "20" << int(Qt::Key_PageUp) << "20";
        QTest::newRow("page down does nothing") << "20" << int(Qt::Key_PageDown) << "20";
        QTest::newRow("up button") << "20" << upButton << "21";
        QTest::newRow("down button") << "20" << downButton << "19";
        QTest::newRow("up button at the top") << "35" << upButton << "35";
        QTest::newRow("down button below the range") << "-4" << downButton << "10";
    }
    void stepping() {
        QFETCH(QString, typed);
        QFETCH(int, action);
        QFETCH(QString, text);
        testing::TypeText(host_->spin, typed);

        if (action == QStyle::SC_SpinBoxUp || action == QStyle::SC_SpinBoxDown) {
            const QRect button = ButtonRect(host_->spin, static_cast<QStyle::SubControl>(action));
            QTest::mouseClick(host_->spin, Qt::LeftButton, {}, button.center());
        } else {
            QTest::keyClick(host_->spin, static_cast<Qt::Key>(action));
        }

        QCOMPARE(host_->spin->text(), text);
    }

    // One click, one step, whatever modifier is held (QAbstractSpinBox steps by ten with Ctrl).
    void steppingIgnoresModifiers_data() {
        QTest::addColumn<Qt::KeyboardModifiers>("held");
        QTest::addColumn<int>("action");  // a key, or a button's sub-control
        QTest::addColumn<QString>("text");

        const struct {
            const char* name;
            Qt::KeyboardModifiers modifiers;
        } held[] = {{"Ctrl", Qt::ControlModifier},
                    {"Shift", Qt::ShiftModifier},
                    {"Alt", Qt::AltModifier},
                    {"Meta", Qt::MetaModifier},
                    {"Ctrl+Shift", Qt::ControlModifier | Qt::ShiftModifier}};
        const struct {
            const char* name;
            int action;
            const char* text;
        } actions[] = {{"up button", QStyle::SC_SpinBoxUp, "21"},
                       {"down button", QStyle::SC_SpinBoxDown, "19"},
                       {"up key", Qt::Key_Up, "21"},
                       {"down key", Qt::Key_Down, "19"}};
        for (const auto& modifier : held) {
            for (const auto& step : actions) {
                QTest::addRow("%s with %s", step.name, modifier.name)
                    << modifier.modifiers << step.action << QString(step.text);
            }
        }
    }
    void steppingIgnoresModifiers() {
        QFETCH(Qt::KeyboardModifiers, held);
        QFETCH(int, action);
        QFETCH(QString, text);
        edit()->setText("20");

        if (action == QStyle::SC_SpinBoxUp || action == QStyle::SC_SpinBoxDown) {
            const QRect button = ButtonRect(host_->spin, static_cast<QStyle::SubControl>(action));
            QTest::mouseClick(host_->spin, Qt::LeftButton, held, button.center());
        } else {
            QTest::keyClick(host_->spin, static_cast<Qt::Key>(action), held);
        }

        QCOMPARE(host_->spin->text(), text);
    }

    // The field's own context menu takes the focus for a while; only a real focus loss clamps.
    void clampsOnlyWhenTheFocusLeaves_data() {
        QTest::addColumn<int>("leaving");
        QTest::addColumn<QString>("text");

        QTest::newRow("context menu opens and closes") << int(Leaving::ContextMenu) << "5";
        QTest::newRow("Tab") << int(Leaving::Tab) << "10";
        QTest::newRow("click on another control") << int(Leaving::Click) << "10";
        QTest::newRow("another window activated") << int(Leaving::OtherWindow) << "10";
    }
    void clampsOnlyWhenTheFocusLeaves() {
        QFETCH(int, leaving);
        QFETCH(QString, text);
        testing::TypeText(host_->spin, "5");

        switch (static_cast<Leaving>(leaving)) {
            case Leaving::ContextMenu: {
                // Looks at the open menu, then closes it.
                QString textWhileOpen;
                QTimer menuWatcher;
                connect(&menuWatcher, &QTimer::timeout, this, [&] {
                    if (QWidget* menu = QApplication::activePopupWidget()) {
                        textWhileOpen = host_->spin->text();
                        menu->close();
                    }
                });
                menuWatcher.start(10);
                // A right click through the window, which turns it into a context menu event.
                const QPoint inField = host_->spin->mapTo(host_.get(), QPoint(8, 8));
                QTest::mouseClick(host_->windowHandle(), Qt::RightButton, {}, inField);
                QTRY_COMPARE(textWhileOpen, text);
                QTRY_VERIFY(host_->spin->hasFocus());
                break;
            }
            case Leaving::Tab:
                QTest::keyClick(host_->spin, Qt::Key_Tab);
                QTRY_VERIFY(host_->other->hasFocus());
                break;
            case Leaving::Click:
                QTest::mouseClick(host_->other, Qt::LeftButton);
                QTRY_VERIFY(host_->other->hasFocus());
                break;
            case Leaving::OtherWindow: {
                QWidget other;
                other.show();
                other.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&other));
                QTRY_VERIFY(!host_->spin->hasFocus());
                break;
            }
        }

        QCOMPARE(host_->spin->text(), text);
    }

    void heldButtonRepeats() {
        const QStyle* style = host_->spin->style();
        QCOMPARE(
            style->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, host_->spin),
            400);
        QCOMPARE(style->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, host_->spin),
                 100);

        edit()->setText("20");
        const QPoint up = ButtonRect(host_->spin, QStyle::SC_SpinBoxUp).center();
        QTest::mousePress(host_->spin, Qt::LeftButton, {}, up);
        QCOMPARE(host_->spin->value(), 21);
        QTRY_VERIFY(host_->spin->value() >= 23);
        QTest::mouseRelease(host_->spin, Qt::LeftButton, {}, up);
    }

    void enterIsRefusedAndKept_data() {
        QTest::addColumn<bool>("inSpinField");
        QTest::addColumn<int>("refused");
        QTest::addColumn<int>("entersSeen");

        QTest::newRow("spin field keeps it") << true << 1 << 0;
        QTest::newRow("a text box passes it on") << false << 0 << 1;
    }
    void enterIsRefusedAndKept() {
        QFETCH(bool, inSpinField);
        QFETCH(int, refused);
        QFETCH(int, entersSeen);
        QSignalSpy refusals(host_->spin, &SpinEdit::keyRefused);
        edit()->setText("22");

        QWidget* target = inSpinField ? static_cast<QWidget*>(host_->spin) : host_->other;
        QTest::keyClick(target, Qt::Key_Return);
        QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);

        QCOMPARE(refusals.count(), 2 * refused);
        QCOMPARE(host_->entersSeen, 2 * entersSeen);
        QCOMPARE(host_->spin->text(), QString("22"));
    }

    // One notch (120 eighths of a degree), one step, as the buttons do.
    void wheelStepsOnePerNotch_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("turns");  // each turn's angle, one wheel event each
        QTest::addColumn<Qt::KeyboardModifiers>("held");
        QTest::addColumn<QString>("text");

        const QList<int> notchUp{120};
        const QList<int> notchDown{-120};
        QTest::newRow("a notch up") << "20" << notchUp << Qt::KeyboardModifiers{} << "21";
        QTest::newRow("a notch down") << "20" << notchDown << Qt::KeyboardModifiers{} << "19";
        QTest::newRow("three notches in one turn")
            << "20" << QList<int>{360} << Qt::KeyboardModifiers{} << "23";
        QTest::newRow("half notches add up")
            << "20" << QList<int>{60, 30, 30, 60} << Qt::KeyboardModifiers{} << "21";
        QTest::newRow("back and forth")
            << "20" << QList<int>{120, 120, -120} << Qt::KeyboardModifiers{} << "21";
        QTest::newRow("stops at the top")
            << "34" << QList<int>{120, 120, 120} << Qt::KeyboardModifiers{} << "35";
        QTest::newRow("stops at the bottom")
            << "11" << QList<int>{-240, -120} << Qt::KeyboardModifiers{} << "10";
        QTest::newRow("from above the range")
            << "50" << notchDown << Qt::KeyboardModifiers{} << "35";
        QTest::newRow("from no number") << "" << notchUp << Qt::KeyboardModifiers{} << "11";
        QTest::newRow("Ctrl adds nothing")
            << "20" << notchUp << Qt::KeyboardModifiers{Qt::ControlModifier} << "21";
        QTest::newRow("Shift adds nothing")
            << "20" << notchDown << Qt::KeyboardModifiers{Qt::ShiftModifier} << "19";
    }
    void wheelStepsOnePerNotch() {
        QFETCH(QString, typed);
        QFETCH(QList<int>, turns);
        QFETCH(Qt::KeyboardModifiers, held);
        QFETCH(QString, text);
        edit()->setText(typed);
        // The desktop's scroll speed moves lists and sliders further, not the field.
        const int scrollLines = QApplication::wheelScrollLines();
        QApplication::setWheelScrollLines(10);

        for (const int angle : turns) {
            const QPointF inField(5, 5);
            QWheelEvent wheel(inField, host_->spin->mapToGlobal(inField), {}, QPoint(0, angle),
                              Qt::NoButton, held, Qt::NoScrollPhase, false);
            QApplication::sendEvent(host_->spin, &wheel);
            QVERIFY(wheel.isAccepted());
        }
        QApplication::setWheelScrollLines(scrollLines);

        QCOMPARE(host_->spin->text(), text);
    }

    // As in a native one-line box, a paste keeps its text up to its first line break.
    void pasteEndsAtALineBreak_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionLength");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("text");

        QTest::newRow("LF") << "" << 0 << 0 << "12\n"
                            << "12";
        QTest::newRow("CR LF") << "" << 0 << 0 << "12\r\n"
                               << "12";
        QTest::newRow("over a selection") << "20" << 0 << 2 << "15\r\n"
                                          << "15";
        QTest::newRow("between digits, the rest kept") << "20" << 1 << 0 << "5\n9"
                                                       << "250";
        QTest::newRow("a line break alone adds nothing") << "20" << 2 << 0 << "\n"
                                                         << "20";
    }
    void pasteEndsAtALineBreak() {
        QFETCH(QString, before);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(QString, clipboard);
        QFETCH(QString, text);
        edit()->setText(before);
        edit()->setCursorPosition(selectionStart);
        if (selectionLength > 0) {
            edit()->setSelection(selectionStart, selectionLength);
        }
        QGuiApplication::clipboard()->setText(clipboard);

        QTest::keyClick(host_->spin, Qt::Key_V, Qt::ControlModifier);

        QCOMPARE(host_->spin->text(), text);
        QCOMPARE(host_->spin->value(), text.toInt());
    }

    // What screen readers hear: Qt's spin-box accessibility reads the field's value and range.
    void accessibleValueFollowsTheField_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");  // 0 for none
        QTest::addColumn<int>("value");

        QTest::newRow("typed") << "15" << 0 << 15;
        QTest::newRow("stepped up") << "20" << int(Qt::Key_Up) << 21;
        QTest::newRow("stepped down") << "20" << int(Qt::Key_Down) << 19;
        QTest::newRow("no number reads as the minimum") << "-" << 0 << 10;
    }
    void accessibleValueFollowsTheField() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, value);
        // Qt's bridge joins the accessibility bus a moment after the application starts: events
        // sent before it has joined are not handed on.
        if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
            QTRY_VERIFY2(QAccessible::isActive(), "no accessibility bus");
        }
        edit()->setText("20");
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(host_->spin);
        QVERIFY(field != nullptr);
        QAccessibleValueInterface* accessibleValue = field->valueInterface();
        QVERIFY(accessibleValue != nullptr);
        QCOMPARE(accessibleValue->currentValue().toInt(), 20);
        QSignalSpy changes(host_->spin, &SpinEdit::valueChanged);
        AnnouncedValues().clear();
        const QAccessible::UpdateHandler previous =
            QAccessible::installUpdateHandler(RecordValueChange);

        edit()->selectAll();
        testing::TypeText(host_->spin, typed);
        if (key != 0) {
            QTest::keyClick(host_->spin, static_cast<Qt::Key>(key));
        }
        QAccessible::installUpdateHandler(previous);

        QCOMPARE(accessibleValue->currentValue().toInt(), value);
        QCOMPARE(accessibleValue->minimumValue().toInt(), 10);
        QCOMPARE(accessibleValue->maximumValue().toInt(), 35);
        QVERIFY(!changes.isEmpty());
        QCOMPARE(changes.last().at(0).toInt(), value);
        // Qt hands these events on only while a screen reader's bus is there to take them.
        if (!QAccessible::isActive()) {
            QVERIFY2(!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"),
                     "no accessibility bus");
            QSKIP("the announcement is checked on the accessibility bus");
        }
        const std::vector<std::pair<QObject*, int>> announced = AnnouncedValues();
        QCOMPARE(std::count(announced.begin(), announced.end(),
                            std::pair<QObject*, int>(host_->spin, value)),
                 1);
    }

  private:
    [[nodiscard]] QLineEdit* edit() const { return host_->spin->findChild<QLineEdit*>(); }

    std::unique_ptr<Host> host_;
};

}  // namespace tavolix

QTEST_MAIN(tavolix::SpinEditTest)
#include "spin_edit_test.moc"
