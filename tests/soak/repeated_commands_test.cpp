// One window running 1,000 grid commands and 10,000 read commands. Under the sanitized build,
// LeakSanitizer checks at exit that nothing they allocated was lost; here the window must show
// the last results, no error box, and no objects left behind by the commands.

#include <array>
#include <string>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "field/field_image_file.h"
#include "support/bitmap_check.h"
#include "support/form_controls.h"
#include "ui/qt/form1.h"
#include "ui/qt/spin_edit.h"

namespace tavolix {

using testing::Find;

class RepeatedCommandsTest : public QObject {
    Q_OBJECT

  private slots:
    void manyGridAndReadCommands() {
        constexpr int kGridCommands = 1000;
        constexpr int kReadsPerGrid = 10;
        // Texts that move every slider, some, or none, with and without a flag byte.
        const std::array<QString, 7> typed{"$00FF00FF", "255", "-1",    "$12345678",
                                           "12abc",     "ж",   "  +x1F"};

        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto* spin = Find<SpinEdit>(form, "SpinEdit1");
        auto* drawBorders = Find<QCheckBox>(form, "CheckBox1");
        auto* oneSide = Find<QCheckBox>(form, "CheckBox2");
        auto* gridButton = Find<QPushButton>(form, "BitBtn1");
        auto* readButton = Find<QPushButton>(form, "BitBtn2");
        auto* edit1 = Find<QLineEdit>(form, "Edit1");
        const qsizetype objectsBefore = form.findChildren<QObject*>().size();
        testing::MessageBoxCatcher boxes;

        std::size_t next = 0;
        for (int grid = 0; grid < kGridCommands; ++grid) {
            // Every cell size and border choice in turn, so that images of every size come and go.
            spin->setValue(10 + grid % 26);
            drawBorders->setChecked(grid % 3 != 0);
            oneSide->setChecked(grid % 3 == 2);
            QTest::mouseClick(gridButton, Qt::LeftButton);
            for (int read = 0; read < kReadsPerGrid; ++read) {
                edit1->setText(typed[next++ % typed.size()]);
                QTest::mouseClick(readButton, Qt::LeftButton);
            }
        }

        QCOMPARE(boxes.count, 0);
        QCOMPARE(form.findChildren<QObject*>().size(), objectsBefore);
        // The last grid command: cell size 10 + 999 % 26 = 21, both boxes clear, 10 cells.
        const std::string imageProblem = testing::CheckBitmapFile(FieldImagePath(), 10 * 22 + 1);
        QVERIFY2(imageProblem.empty(), imageProblem.c_str());
        // The last read command, the 10,000th, reads typed[9999 % 7], "$12345678".
        QCOMPARE(Find<QLabel>(form, "Label2")->text(), QString("52"));
        QCOMPARE(Find<QLabel>(form, "Label4")->text(), QString("120"));
        QCOMPARE(edit1->text(), QString("$00345678"));
    }
};

}  // namespace tavolix

QTEST_MAIN(tavolix::RepeatedCommandsTest)
#include "repeated_commands_test.moc"
