// The window's text boxes as a user meets them: the cell size selected when the focus arrives
// from the window or the keyboard, a pasted line break ending the text, and the cell-size
// field's value as screen readers hear it.

#include <filesystem>
#include <memory>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "field/field_image_file.h"
#include "support/bitmap_check.h"
#include "support/form_controls.h"
#include "support/typing.h"
#include "ui/qt/form1.h"
#include "ui/qt/spin_edit.h"

namespace tavolix {
namespace {

using testing::Find;

void RemoveImage() {
    std::error_code ignored;
    std::filesystem::remove_all(FieldImagePath(), ignored);
}

enum class Arrival { Tab, ShiftTab, Click };

}  // namespace

class Form1EditingTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        RemoveImage();
        form_ = std::make_unique<TForm1>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QTRY_VERIFY(spin()->hasFocus());
    }
    void cleanup() {
        form_.reset();
        RemoveImage();
    }

    void typingAtStartReplacesTheCellSize() {
        QCOMPARE(spinText()->selectedText(), QString("20"));

        testing::TypeText(spin(), "15");
        QTest::mouseClick(Find<QPushButton>(*form_, "BitBtn1"), Qt::LeftButton);

        QCOMPARE(spin()->text(), QString("15"));
        QCOMPARE(QString::fromStdString(testing::CheckBitmapFile(FieldImagePath(), 161)),
                 QString());
    }

    void focusArrivingInTheCellSize_data() {
        QTest::addColumn<int>("arrival");
        QTest::addColumn<QString>("selected");

        QTest::newRow("Tab from the last control") << int(Arrival::Tab) << "20";
        QTest::newRow("Shift+Tab from the grid button") << int(Arrival::ShiftTab) << "20";
        QTest::newRow("a click places the caret") << int(Arrival::Click) << "";
    }
    void focusArrivingInTheCellSize() {
        QFETCH(int, arrival);
        QFETCH(QString, selected);
        spinText()->deselect();

        switch (static_cast<Arrival>(arrival)) {
            case Arrival::Tab: {
                auto* last = Find<QCheckBox>(*form_, "CheckBox2");
                last->setFocus();
                QTRY_VERIFY(last->hasFocus());
                QTest::keyClick(last, Qt::Key_Tab);
                break;
            }
            case Arrival::ShiftTab: {
                auto* button = Find<QPushButton>(*form_, "BitBtn1");
                button->setFocus();
                QTRY_VERIFY(button->hasFocus());
                QTest::keyClick(button, Qt::Key_Backtab, Qt::ShiftModifier);
                break;
            }
            case Arrival::Click:
                Find<QPushButton>(*form_, "BitBtn1")->setFocus();
                QTest::mouseClick(spinText(), Qt::LeftButton, {}, QPoint(4, 8));
                break;
        }

        QTRY_VERIFY(spin()->hasFocus());
        QCOMPARE(spinText()->selectedText(), selected);
    }

    // Copied from a spreadsheet or a terminal, a number comes with a line break after it.
    void pasteIntoTheCellSizeEndsAtALineBreak_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("side");

        QTest::newRow("LF") << "12\n"
                            << "12" << 131;
        QTest::newRow("CR LF") << "12\r\n"
                               << "12" << 131;
        QTest::newRow("CR") << "12\r"
                            << "12" << 131;
        QTest::newRow("several lines") << "25\n30\n"
                                       << "25" << 261;
    }
    void pasteIntoTheCellSizeEndsAtALineBreak() {
        QFETCH(QString, clipboard);
        QFETCH(QString, text);
        QFETCH(int, side);
        QGuiApplication::clipboard()->setText(clipboard);

        QTest::keyClick(spin(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(spin()->text(), text);
        QTest::mouseClick(Find<QPushButton>(*form_, "BitBtn1"), Qt::LeftButton);

        QCOMPARE(QString::fromStdString(testing::CheckBitmapFile(FieldImagePath(), side)),
                 QString());
    }

    void pasteIntoTheLiteralBoxEndsAtALineBreak_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QStringList>("labels");

        QTest::newRow("minus one, LF") << "-1\n"
                                       << "-1" << QStringList{"255", "255", "255"};
        QTest::newRow("minus one, CR LF") << "-1\r\n"
                                          << "-1" << QStringList{"255", "255", "255"};
        QTest::newRow("a literal, then more lines") << "$000000FF\r\n$00FF0000"
                                                    << "255" << QStringList{"0", "0", "255"};
    }
    void pasteIntoTheLiteralBoxEndsAtALineBreak() {
        QFETCH(QString, clipboard);
        QFETCH(QString, decimal);
        QFETCH(QStringList, labels);
        QGuiApplication::clipboard()->setText(clipboard);
        edit1()->setFocus();
        QTRY_VERIFY(edit1()->hasFocus());
        edit1()->clear();

        QTest::keyClick(edit1(), Qt::Key_V, Qt::ControlModifier);
        QTest::mouseClick(Find<QPushButton>(*form_, "BitBtn2"), Qt::LeftButton);

        QCOMPARE(edit2()->text(), decimal);
        const QStringList shown{Find<QLabel>(*form_, "Label2")->text(),
                                Find<QLabel>(*form_, "Label3")->text(),
                                Find<QLabel>(*form_, "Label4")->text()};
        QCOMPARE(shown, labels);
    }

    void pasteLeavesTheDecimalBoxAlone() {
        QGuiApplication::clipboard()->setText("12\n");
        edit2()->setFocus();
        QTRY_VERIFY(edit2()->hasFocus());

        QTest::keyClick(edit2(), Qt::Key_V, Qt::ControlModifier);

        QCOMPARE(edit2()->text(), QString("8421504"));
    }

    void cellSizeValueForScreenReaders() {
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(spin());
        QVERIFY(field != nullptr);
        QAccessibleValueInterface* value = field->valueInterface();
        QVERIFY(value != nullptr);

        QCOMPARE(value->currentValue().toInt(), 20);
        QCOMPARE(value->minimumValue().toInt(), 10);
        QCOMPARE(value->maximumValue().toInt(), 35);
    }

  private:
    [[nodiscard]] SpinEdit* spin() const { return Find<SpinEdit>(*form_, "SpinEdit1"); }
    [[nodiscard]] QLineEdit* spinText() const { return spin()->findChild<QLineEdit*>(); }
    [[nodiscard]] QLineEdit* edit1() const { return Find<QLineEdit>(*form_, "Edit1"); }
    [[nodiscard]] QLineEdit* edit2() const { return Find<QLineEdit>(*form_, "Edit2"); }

    std::unique_ptr<TForm1> form_;
};

}  // namespace tavolix

QTEST_MAIN(tavolix::Form1EditingTest)
#include "form1_editing_test.moc"
