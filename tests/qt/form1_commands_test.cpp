// The window at work: slider moves, the read command, the grid command, Enter in every kind of
// control, and a grid command whose file cannot be written.

#include <cstdint>
#include <filesystem>
#include <memory>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "field/application_title.h"
#include "field/field_grid.h"
#include "field/field_image_file.h"
#include "support/bitmap_check.h"
#include "support/form_controls.h"
#include "support/typing.h"
#include "ui/qt/color_shape.h"
#include "ui/qt/form1.h"
#include "ui/qt/spin_edit.h"
#include "ui/qt/track_bar.h"

namespace tavolix {
namespace {

using testing::Find;

std::filesystem::path ImagePath() {
    return FieldImagePath();
}

// What is wrong with the grid file beside the program for a side of `side` pixels; empty when
// it is a whole BMP of that size.
QString BitmapProblem(int side) {
    return QString::fromStdString(testing::CheckBitmapFile(ImagePath(), side));
}

// Removes a directory as well as a file, since the failing-save test puts a directory at this
// path. The error code overload keeps a failed removal from throwing.
void RemoveImage() {
    std::error_code ignored;
    std::filesystem::remove_all(ImagePath(), ignored);
}

// Each pixel takes four bytes, so rows need no padding: a side of 211 gives 54 + 211 * 211 * 4 =
// 178138. The first factor is widened, so the product is computed in 64 bits.
qint64 BitmapFileSize(int side) {
    return 54 + qint64{side} * side * 4;
}

}  // namespace

// Drives a real window with key presses and mouse clicks, then reads the labels, edit boxes,
// swatch and image file. Qt Test calls init before and cleanup after each test function and each
// data row, so no row sees what another left behind.
class Form1CommandsTest : public QObject {
    Q_OBJECT

  private slots:
    // Clears any image before the window opens, so a file found later was written by the test
    // itself. Key presses need an active window, and waiting for the spin field's focus makes sure
    // the start-up focus change is over before a test moves the focus.
    void init() {
        RemoveImage();
        form_ = std::make_unique<TForm1>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QTRY_VERIFY(spin()->hasFocus());
    }
    // Runs after a failed test too. The window goes first, then the image.
    void cleanup() {
        form_.reset();
        RemoveImage();
    }

    // A key of 0 leaves that slider at its starting 128. Labels are listed as blue, green, red, in
    // the order of TrackBar1 to TrackBar3.
    void sliderMovesShowEverywhere_data() {
        QTest::addColumn<int>("blueKey");
        QTest::addColumn<int>("greenKey");
        QTest::addColumn<int>("redKey");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QColor>("swatch");
        QTest::addColumn<QString>("web");

        const int home = Qt::Key_Home;
        const int end = Qt::Key_End;
        QTest::newRow("red alone at 255")
            << home << home << end << QStringList{"0", "0", "255"} << "$000000FF"
            << "255" << QColor(255, 0, 0) << "#FF0000";
        QTest::newRow("blue alone at 255")
            << end << home << home << QStringList{"255", "0", "0"} << "$00FF0000"
            << "16711680" << QColor(0, 0, 255) << "#0000FF";
        // The casts to int matter: a value streamed into a row must have exactly the type its
        // column was added with.
        QTest::newRow("green one step up")
            << 0 << int(Qt::Key_Right) << 0 << QStringList{"128", "129", "128"} << "$00808180"
            << "8421760" << QColor(128, 129, 128) << "#808180";
        // A page is 2 steps, so blue falls from 128 to 126, which is 7E. Blue is the third byte,
        // so the decimal value drops by 2 * 65536, from 8421504 to 8290432.
        QTest::newRow("blue a page down")
            << int(Qt::Key_PageDown) << 0 << 0 << QStringList{"126", "128", "128"} << "$007E8080"
            << "8290432" << QColor(128, 128, 126) << "#80807E";
        QTest::newRow("all at 0 is black")
            << home << home << home << QStringList{"0", "0", "0"} << "$00000000"
            << "0" << QColor(0, 0, 0) << "#000000";
    }
    void sliderMovesShowEverywhere() {
        QFETCH(int, blueKey);
        QFETCH(int, greenKey);
        QFETCH(int, redKey);
        QFETCH(QStringList, labels);
        QFETCH(QString, literal);
        QFETCH(QString, decimal);
        QFETCH(QColor, swatch);
        QFETCH(QString, web);

        const char* const sliders[] = {"TrackBar1", "TrackBar2", "TrackBar3"};
        const int keys[] = {blueKey, greenKey, redKey};
        for (int i = 0; i < 3; ++i) {
            if (keys[i] != 0) {
                auto* slider = Find<TrackBar>(*form_, sliders[i]);
                slider->setFocus();
                QTest::keyClick(slider, static_cast<Qt::Key>(keys[i]));
            }
        }

        QCOMPARE(valueLabels(), labels);
        QCOMPARE(edit1()->text(), literal);
        QCOMPARE(edit2()->text(), decimal);
        // The decimal box and the swatch must hold the same number, so the expected text serves
        // for both.
        QCOMPARE(shape()->brushColor(), decimal.toInt());
        QCOMPARE(shape()->grab().toImage().pixelColor(40, 36), swatch);
        verifySwatchDescribed(web);
    }

    void userMoveThatChangesNothingStillRuns_data() {
        QTest::addColumn<bool>("byMouse");

        QTest::newRow("Home at 0") << false;
        QTest::newRow("press and release on the thumb") << true;
    }
    // The first Home brings blue to 0. The second key press, or the click on the thumb, cannot
    // change the value, yet the slider's handler must still run.
    void userMoveThatChangesNothingStillRuns() {
        QFETCH(bool, byMouse);
        auto* blue = Find<TrackBar>(*form_, "TrackBar1");
        blue->setFocus();
        QTest::keyClick(blue, Qt::Key_Home);
        // A marker that goes away only if the handler writes the literal again.
        edit1()->setText("typed");

        if (byMouse) {
            // Asked for after the move to 0, since the thumb's place depends on the value.
            const QPoint thumb = testing::ThumbRect(*blue).center();
            QTest::mousePress(blue, Qt::LeftButton, {}, thumb);
            QTest::mouseRelease(blue, Qt::LeftButton, {}, thumb);
        } else {
            QTest::keyClick(blue, Qt::Key_Home);
        }

        QCOMPARE(blue->value(), 0);
        QCOMPARE(edit1()->text(), QString("$00008080"));
    }

    // The sliders take the three low bytes of the number read, and the decimal box and the swatch
    // keep all 32 bits. A slider that moves rewrites the literal from the slider positions, so its
    // top byte becomes 00; when no slider moves, the literal box keeps what was typed.
    void readCommand_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<std::int32_t>("swatch");
        QTest::addColumn<QString>("web");  // the colour painted, as #RRGGBB

        QTest::newRow("decimal red") << "255" << QStringList{"0", "0", "255"} << "$000000FF"
                                     << "255" << std::int32_t{255} << "#FF0000";
        QTest::newRow("start literal moves nothing")
            << "$00808080" << QStringList{"128", "128", "128"} << "$00808080"
            << "8421504" << std::int32_t{8421504} << "#808080";
        // The value equals the starting positions, so no handler runs and the box still shows the
        // decimal text, not a literal.
        QTest::newRow("start value in decimal moves nothing")
            << "8421504" << QStringList{"128", "128", "128"} << "8421504"
            << "8421504" << std::int32_t{8421504} << "#808080";
        QTest::newRow("trailing garbage") << "12abc" << QStringList{"0", "0", "12"} << "$0000000C"
                                          << "12" << std::int32_t{12} << "#0C0000";
        // The low bytes put each slider at 255, but the swatch keeps -1, whose low byte FF names
        // no system colour, so it paints black while the literal reads $00FFFFFF.
        QTest::newRow("minus one") << "-1" << QStringList{"255", "255", "255"} << "$00FFFFFF"
                                   << "-1" << std::int32_t{-1} << "#000000";
        // 0x34 is 52 for blue, 0x56 is 86 for green and 0x78 is 120 for red; the literal loses the
        // 12 that the decimal value keeps.
        QTest::newRow("flag byte set")
            << "$12345678" << QStringList{"52", "86", "120"} << "$00345678"
            << "305419896" << std::int32_t{0x12345678} << "#785634";
        QTest::newRow("flag byte set, no slider moves")
            << "$80808080" << QStringList{"128", "128", "128"} << "$80808080"
            << "-2139062144" << std::int32_t(0x80808080) << "#000000";
        QTest::newRow("empty") << "" << QStringList{"0", "0", "0"} << "$00000000"
                               << "0" << std::int32_t{0} << "#000000";
        QTest::newRow("spaces, sign, hexadecimal x")
            << "  +x1F" << QStringList{"0", "0", "31"} << "$0000001F"
            << "31" << std::int32_t{31} << "#1F0000";
        QTest::newRow("Cyrillic") << "ж" << QStringList{"0", "0", "0"} << "$00000000"
                                  << "0" << std::int32_t{0} << "#000000";
        // Ten digits would pass 32 bits: the tenth is refused and 214748365 read.
        QTest::newRow("decimal past 32 bits")
            << "2147483650" << QStringList{"204", "204", "205"} << "$00CCCCCD"
            << "214748365" << std::int32_t{214748365} << "#CDCCCC";
        // The red slider gets the low byte, 15, while the swatch paints the button colour of the
        // application's palette. That colour depends on the desktop, so it is asked for here and
        // not written out.
        QTest::newRow("system colour: button face")
            << "$8000000F" << QStringList{"0", "0", "15"} << "$0000000F"
            << "-2147483633" << std::int32_t(0x8000000F)
            << QApplication::palette().color(QPalette::Active, QPalette::Button).name().toUpper();
    }
    void readCommand() {
        QFETCH(QString, typed);
        QFETCH(QStringList, labels);
        QFETCH(QString, literal);
        QFETCH(QString, decimal);
        QFETCH(std::int32_t, swatch);
        QFETCH(QString, web);
        edit1()->setText(typed);

        QTest::mouseClick(Find<QPushButton>(*form_, "BitBtn2"), Qt::LeftButton);

        QCOMPARE(valueLabels(), labels);
        QCOMPARE(edit1()->text(), literal);
        QCOMPARE(edit2()->text(), decimal);
        QCOMPARE(shape()->brushColor(), swatch);
        QCOMPARE(shape()->grab().toImage().pixelColor(40, 36).name().toUpper(), web);
        verifySwatchDescribed(web);
        // Reading a colour must not write the grid file.
        QVERIFY(!std::filesystem::exists(ImagePath()));
    }

    // The sliders are set in the order blue, green, red, and each move rewrites the literal from
    // all three positions. From 128 each, 255 first takes blue to 0 ($00008080), then green to 0
    // ($00000080), then red to 255 ($000000FF).
    void readCommandRunsEachSliderHandlerInTurn() {
        edit1()->setText("255");
        // Created after the text is set, so the typed 255 is not among the recorded changes.
        QSignalSpy literals(edit1(), &QLineEdit::textChanged);

        QTest::mouseClick(Find<QPushButton>(*form_, "BitBtn2"), Qt::LeftButton);

        QStringList seen;
        for (const QList<QVariant>& change : literals) {
            seen << change.at(0).toString();
        }
        // The extra parentheses keep the macro from taking the commas in the list as separate
        // arguments.
        QCOMPARE(seen, (QStringList{"$00008080", "$00000080", "$000000FF"}));
    }

    // A restore from minimised shows the window again without running FormShow: what the read
    // command showed, which the sliders alone cannot give, stays.
    void restoreFromMinimisedKeepsWhatTheReadShowed() {
        // The three low bytes are 80, where the sliders already stand, so none moves. Building the
        // literal from the sliders again would give $00808080 and lose the top byte.
        edit1()->setText("$80808080");
        QTest::mouseClick(Find<QPushButton>(*form_, "BitBtn2"), Qt::LeftButton);
        QCOMPARE(edit2()->text(), QString("-2139062144"));

        form_->showMinimized();
        form_->showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));

        QCOMPARE(edit1()->text(), QString("$80808080"));
        QCOMPARE(edit2()->text(), QString("-2139062144"));
        QCOMPARE(shape()->brushColor(), std::int32_t(0x80808080));
    }

    // The side is the number of cells times the cell size plus one, plus one closing line. The
    // cells number 10 with CheckBox2 and CheckBox1 clear, 12 with CheckBox1 alone and 11 whenever
    // CheckBox2 is set: 10 * 21 + 1 = 211, 12 * 21 + 1 = 253, 11 * 21 + 1 = 232.
    void gridCommand_data() {
        QTest::addColumn<bool>("drawBorders");
        QTest::addColumn<bool>("oneSide");
        QTest::addColumn<QString>("cellSize");
        QTest::addColumn<QString>("shownCellSize");
        QTest::addColumn<int>("side");

        QTest::newRow("defaults") << false << false << "20"
                                  << "20" << 211;
        QTest::newRow("borders on both sides") << true << false << "20"
                                               << "20" << 253;
        QTest::newRow("both boxes") << true << true << "20"
                                    << "20" << 232;
        QTest::newRow("one side, smallest cells") << false << true << "10"
                                                  << "10" << 122;
        // 50 becomes 35, and 10 * 36 + 1 = 361; the field must show the size that was drawn.
        QTest::newRow("above the range clamps first") << false << false << "50"
                                                      << "35" << 361;
        QTest::newRow("below the range clamps first") << false << false << "3"
                                                      << "10" << 111;
        // A lone minus sign stays in the field as typed, while the grid is drawn with 10: 10 * 11
        // + 1 = 111.
        QTest::newRow("no number reads as 10") << false << false << "-"
                                               << "-" << 111;
    }
    void gridCommand() {
        QFETCH(bool, drawBorders);
        QFETCH(bool, oneSide);
        QFETCH(QString, cellSize);
        QFETCH(QString, shownCellSize);
        QFETCH(int, side);
        Find<QCheckBox>(*form_, "CheckBox1")->setChecked(drawBorders);
        Find<QCheckBox>(*form_, "CheckBox2")->setChecked(oneSide);
        spin()->setFocus();
        // The old text is selected, deleted and typed over with keys, so the new text passes
        // through the field's own key handling.
        QTest::keyClick(spin(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(spin(), Qt::Key_Delete);
        testing::TypeText(spin(), cellSize);
        // Must exist before the click, so that a box opened by the command is counted.
        testing::MessageBoxCatcher boxes;

        QTest::mouseClick(Find<QPushButton>(*form_, "BitBtn1"), Qt::LeftButton);

        QCOMPARE(spin()->text(), shownCellSize);
        // The problem comes back as text, so a mismatch prints what is wrong with the file.
        QCOMPARE(BitmapProblem(side), QString());
        QCOMPARE(qint64(std::filesystem::file_size(ImagePath())), BitmapFileSize(side));
        QCOMPARE(boxes.count, 0);
        QCOMPARE(edit1()->text(), QString("$00808080"));
    }

    void enterInEachKindOfControl_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("gridWritten");
        QTest::addColumn<QString>("red");  // Edit1 holds "255": the read command sets red to it

        QTest::newRow("slider") << "TrackBar1" << true << "128";
        QTest::newRow("another slider") << "TrackBar3" << true << "128";
        QTest::newRow("check box") << "CheckBox1" << true << "128";
        QTest::newRow("another check box") << "CheckBox2" << true << "128";
        QTest::newRow("literal box runs the grid, not the read") << "Edit1" << true << "128";
        QTest::newRow("read-only box") << "Edit2" << true << "128";
        QTest::newRow("grid button") << "BitBtn1" << true << "128";
        QTest::newRow("read button takes it itself") << "BitBtn2" << false << "255";
        QTest::newRow("spin field refuses it") << "SpinEdit1" << false << "128";
    }
    // Edit1 holds 255 but the red label still says 128, so the label tells whether the read
    // command ran and the file tells whether the grid command did.
    void enterInEachKindOfControl() {
        QFETCH(QString, control);
        QFETCH(bool, gridWritten);
        QFETCH(QString, red);
        edit1()->setText("255");
        auto* target = Find<QWidget>(*form_, control.toLatin1().constData());
        target->setFocus();
        QTRY_VERIFY(target->hasFocus());

        // Sent to the widget that really has the focus, as a user's key press would be.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        QCOMPARE(std::filesystem::exists(ImagePath()), gridWritten);
        QCOMPARE(Find<QLabel>(*form_, "Label4")->text(), red);
        // Without this the file from Return would still be there and would hide a keypad Enter
        // that did nothing.
        RemoveImage();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(std::filesystem::exists(ImagePath()), gridWritten);
    }

    // A directory at the image's path makes the save fail, because a file cannot take a
    // directory's place. The same save is first called directly to learn its message, as the
    // reason at its end comes from the system; only the beginning is compared with fixed text.
    void failingSaveShowsErrorAndWindowStaysUsable() {
        std::filesystem::create_directory(ImagePath());
        std::string expected;
        try {
            SaveBitmapFile(DrawFieldGrid(20, 10), ImagePath().string());
            QFAIL("writing over a directory should fail");
        } catch (const std::runtime_error& error) {
            expected = error.what();
        }
        QVERIFY(QString::fromStdString(expected).startsWith(
            QString("Cannot create file \"%1\". ")
                .arg(QString::fromStdString(ImagePath().string()))));
        testing::MessageBoxCatcher boxes;

        QTest::mouseClick(Find<QPushButton>(*form_, "BitBtn1"), Qt::LeftButton);

        QCOMPARE(boxes.count, 1);
        QCOMPARE(boxes.text, QString::fromStdString(expected));
        // The fixed name holds as long as this test program's file is called form1_commands_test.
        QCOMPARE(boxes.title, QString("form1_commands_test"));
        QCOMPARE(boxes.title, QString::fromStdString(ApplicationTitle()));
        QCOMPARE(boxes.icon, QMessageBox::Critical);
        // Plain text keeps a path with characters such as < from being read as markup.
        QCOMPARE(boxes.textFormat, Qt::PlainText);
        QVERIFY(form_->isVisible());

        // Still usable: the mixer follows the sliders, and the grid command works once the
        // directory is gone.
        auto* red = Find<TrackBar>(*form_, "TrackBar3");
        red->setFocus();
        QTest::keyClick(red, Qt::Key_End);
        QCOMPARE(edit1()->text(), QString("$008080FF"));
        // This call removes a directory only if it is empty, so it also relies on the failed saves
        // having put nothing inside.
        std::filesystem::remove(ImagePath());
        QTest::mouseClick(Find<QPushButton>(*form_, "BitBtn1"), Qt::LeftButton);
        // Still the one box from the failed save: the second save reports nothing.
        QCOMPARE(boxes.count, 1);
        QCOMPARE(BitmapProblem(211), QString());
    }

  private:
    // The swatch tells its colour in web notation, to the mouse and to screen readers alike.
    void verifySwatchDescribed(const QString& web) const {
        const QString expected = QString("Цвет образца в веб-записи: %1").arg(web);
        // A failed comparison returns from this helper only; the test is marked as failed, but its
        // caller goes on.
        QCOMPARE(shape()->toolTip(), expected);
        QCOMPARE(shape()->accessibleDescription(), expected);
    }

    // These helpers look the control up by name on each call, so no pointer outlives the window it
    // belongs to.
    [[nodiscard]] SpinEdit* spin() const { return Find<SpinEdit>(*form_, "SpinEdit1"); }
    [[nodiscard]] QLineEdit* edit1() const { return Find<QLineEdit>(*form_, "Edit1"); }
    [[nodiscard]] QLineEdit* edit2() const { return Find<QLineEdit>(*form_, "Edit2"); }
    [[nodiscard]] ColorShape* shape() const { return Find<ColorShape>(*form_, "Shape1"); }
    // Blue, green and red, the order the data rows use.
    [[nodiscard]] QStringList valueLabels() const {
        return {Find<QLabel>(*form_, "Label2")->text(), Find<QLabel>(*form_, "Label3")->text(),
                Find<QLabel>(*form_, "Label4")->text()};
    }

    // Made in init and destroyed in cleanup, so each test has a window of its own.
    std::unique_ptr<TForm1> form_;
};

}  // namespace tavolix

// The application object is created before the data functions run, so readCommand_data can ask for
// the application's palette.
QTEST_MAIN(tavolix::Form1CommandsTest)
#include "form1_commands_test.moc"
