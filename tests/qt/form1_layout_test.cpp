// The window as it opens: its settings, where every control stands and what it shows, the
// focus order and the names a screen reader speaks.

#include <initializer_list>
#include <memory>
#include <utility>

#include <QAccessible>
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QtTest>

#include "field/field_image_file.h"
#include "support/form_controls.h"
#include "ui/qt/color_shape.h"
#include "ui/qt/form1.h"
#include "ui/qt/spin_edit.h"
#include "ui/qt/track_bar.h"

namespace tavolix {

using testing::Find;

namespace {

// Rows of a table keyed by a control's name: each row is named after its control and holds the
// name and the value expected of it.
void AddRowsByControl(std::initializer_list<std::pair<const char*, QString>> rows) {
    for (const auto& [name, value] : rows) {
        QTest::newRow(name) << QString(name) << value;
    }
}

}  // namespace

class Form1LayoutTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        form_ = std::make_unique<TForm1>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
    void cleanup() { form_.reset(); }

    void windowSettings() {
        QCOMPARE(form_->windowTitle(), QString("Tavolix"));
        QCOMPARE(form_->size(), QSize(510, 134));
        QCOMPARE(form_->minimumSize(), QSize(510, 134));
        QCOMPARE(form_->maximumSize(), QSize(510, 134));
        QCOMPARE(form_->pos(), QPoint(172, 115));
        QCOMPARE(form_->backgroundRole(), QPalette::Button);
        // 11 pixels at 96 dpi, by pixel height so that it scales like every other size; on a
        // machine with a wider face alone, as much smaller as its captions need.
        if (qEnvironmentVariable("TAVOLIX_EXPECTED_FONT_FAMILY").isEmpty()) {
            QCOMPARE(form_->font().pixelSize(), 11);
        } else {
            QVERIFY2(form_->font().pixelSize() >= 8 && form_->font().pixelSize() <= 11,
                     qPrintable(QString::number(form_->font().pixelSize())));
        }
    }

    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("geometry");

        const auto row = [](const char* name, const char* kind, QRect geometry) {
            QTest::newRow(name) << QString(name) << QString(kind) << geometry;
        };
        row("Label1", "QLabel", {8, 21, 77, 13});
        row("SpinEdit1", "tavolix::SpinEdit", {96, 16, 57, 22});
        row("CheckBox1", "QCheckBox", {8, 48, 145, 17});
        row("CheckBox2", "QCheckBox", {8, 72, 145, 17});
        row("BitBtn1", "QPushButton", {8, 96, 145, 25});
        row("Shape1", "tavolix::ColorShape", {200, 8, 81, 73});
        row("Label5", "QLabel", {289, 12, 7, 13});
        row("Label6", "QLabel", {289, 43, 8, 13});
        row("Label7", "QLabel", {289, 76, 8, 13});
        row("TrackBar1", "tavolix::TrackBar", {296, 8, 169, 25});
        row("TrackBar2", "tavolix::TrackBar", {296, 40, 169, 25});
        row("TrackBar3", "tavolix::TrackBar", {296, 72, 169, 25});
        row("Label2", "QLabel", {461, 8, 33, 17});
        row("Label3", "QLabel", {461, 40, 33, 17});
        row("Label4", "QLabel", {461, 72, 33, 17});
        row("Edit1", "QLineEdit", {200, 104, 89, 21});
        row("BitBtn2", "QPushButton", {288, 104, 57, 22});
        row("Edit2", "QLineEdit", {408, 104, 89, 21});
    }
    void controls() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QRect, geometry);
        auto* control = Find<QWidget>(*form_, name.toLatin1().constData());
        QCOMPARE(QString(control->metaObject()->className()), kind);
        QCOMPARE(control->geometry(), geometry);
        QVERIFY(control->isVisible());
    }

    void noOtherControls() {
        QCOMPARE(form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 18);
    }

    void captionsShowWhole_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");

        AddRowsByControl({
            {"Label1", "Размер ячейки"},
            {"CheckBox1", "Рисовать бордюры"},
            {"CheckBox2", "Бордюр с одной стороны"},
            {"BitBtn1", "Создать поле"},
            {"BitBtn2", "Считать"},
            {"Label5", "B"},
            {"Label6", "G"},
            {"Label7", "R"},
        });
    }
    void captionsShowWhole() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        auto* control = Find<QWidget>(*form_, name.toLatin1().constData());
        // A run with the machine's fonts narrowed to one face says which, so that the captions
        // are measured in that one.
        if (const QString face = qEnvironmentVariable("TAVOLIX_EXPECTED_FONT_FAMILY");
            !face.isEmpty()) {
            QCOMPARE(QFontInfo(control->font()).family(), face);
        }
        const QFontMetrics metrics(control->font());
        const QRect ink = metrics.tightBoundingRect(caption);

        QRect room;
        int needed = metrics.horizontalAdvance(caption);
        if (auto* label = qobject_cast<QLabel*>(control)) {
            QCOMPARE(label->text(), caption);
            room = label->contentsRect();
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            QCOMPARE(button->text(), caption);
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = caption;
            option.icon = button->icon();
            option.iconSize = button->iconSize();
            const bool isCheckBox = qobject_cast<QCheckBox*>(button) != nullptr;
            room = button->style()->subElementRect(
                isCheckBox ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option,
                button);
            if (!button->icon().isNull()) {
                needed += button->iconSize().width() + 4;
            }
        } else {
            QFAIL("a captioned control is a label or a button");
        }

        QVERIFY2(needed <= room.width(), qPrintable(QString("%1 needs %2 px, has %3 (font %4)")
                                                        .arg(name)
                                                        .arg(needed)
                                                        .arg(room.width())
                                                        .arg(QFontInfo(control->font()).family())));
        // Labels place the line of text by their alignment, and the ink hangs from its baseline
        // one ascent down. Buttons centre their text, so there the height alone must fit.
        const QRect inkRoom = room.intersected(control->rect());
        int inkTop = inkRoom.top() + (inkRoom.height() - ink.height()) / 2;
        if (const auto* label = qobject_cast<QLabel*>(control)) {
            const int alignment = static_cast<int>(label->alignment().toInt());
            const QRect line =
                label->style()->itemTextRect(metrics, room, alignment, true, caption);
            inkTop = line.top() + metrics.ascent() + ink.top();
        }
        QVERIFY2(inkTop >= inkRoom.top() && inkTop + ink.height() <= inkRoom.bottom() + 1,
                 qPrintable(QString("%1 ink rows %2-%3, room %4-%5")
                                .arg(name)
                                .arg(inkTop)
                                .arg(inkTop + ink.height() - 1)
                                .arg(inkRoom.top())
                                .arg(inkRoom.bottom())));
    }

    void settingsAtStart() {
        QCOMPARE(Find<SpinEdit>(*form_, "SpinEdit1")->text(), QString("20"));
        QCOMPARE(Find<SpinEdit>(*form_, "SpinEdit1")->minimum(), 10);
        QCOMPARE(Find<SpinEdit>(*form_, "SpinEdit1")->maximum(), 35);
        QVERIFY(!Find<QCheckBox>(*form_, "CheckBox1")->isChecked());
        QVERIFY(!Find<QCheckBox>(*form_, "CheckBox2")->isChecked());
        QVERIFY(!Find<QLineEdit>(*form_, "Edit1")->isReadOnly());
        QVERIFY(Find<QLineEdit>(*form_, "Edit2")->isReadOnly());
        QVERIFY(!Find<QPushButton>(*form_, "BitBtn1")->icon().isNull());
        QVERIFY(Find<QPushButton>(*form_, "BitBtn1")->isDefault());
        QVERIFY(Find<QPushButton>(*form_, "BitBtn2")->icon().isNull());
        for (const char* name : {"Label2", "Label3", "Label4"}) {
            QVERIFY(Find<QLabel>(*form_, name)->alignment() & Qt::AlignRight);
        }
    }

    void colourOutputsAtStart() {
        for (const char* name : {"Label2", "Label3", "Label4"}) {
            QCOMPARE(Find<QLabel>(*form_, name)->text(), QString("128"));
        }
        QCOMPARE(Find<QLineEdit>(*form_, "Edit1")->text(), QString("$00808080"));
        QCOMPARE(Find<QLineEdit>(*form_, "Edit2")->text(), QString("8421504"));
        auto* shape = Find<ColorShape>(*form_, "Shape1");
        QCOMPARE(shape->brushColor(), 8421504);
        QCOMPARE(shape->grab().toImage().pixelColor(40, 36), QColor(128, 128, 128));
    }

    void showingRunsFormShow() {
        auto* edit1 = Find<QLineEdit>(*form_, "Edit1");
        edit1->setText("typed");
        form_->hide();
        form_->show();
        QCOMPARE(edit1->text(), QString("$00808080"));
    }

    void focusOrder() {
        const char* const order[] = {"SpinEdit1", "BitBtn1",   "TrackBar1", "TrackBar2",
                                     "TrackBar3", "Edit1",     "Edit2",     "BitBtn2",
                                     "CheckBox1", "CheckBox2", "SpinEdit1"};
        QVERIFY(Find<QWidget>(*form_, order[0])->hasFocus());
        for (std::size_t i = 1; i < std::size(order); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY2(Find<QWidget>(*form_, order[i])->hasFocus(), order[i]);
        }
        for (const char* name : {"Label1", "Label2", "Label5", "Shape1"}) {
            QCOMPARE(Find<QWidget>(*form_, name)->focusPolicy(), Qt::NoFocus);
        }
    }

    void escapeKeepsTheWindowOpen() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        Find<QWidget>(*form_, "Edit1")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(form_->isVisible());
    }

    void accessibleNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("spoken");

        AddRowsByControl({
            {"Label1", "Размер ячейки"},
            {"SpinEdit1", "Размер ячейки"},
            {"CheckBox1", "Рисовать бордюры"},
            {"CheckBox2", "Бордюр с одной стороны"},
            {"BitBtn1", "Создать поле"},
            {"Shape1", "Образец цвета"},
            {"Label5", "Синий"},
            {"Label6", "Зелёный"},
            {"Label7", "Красный"},
            {"TrackBar1", "Синий"},
            {"TrackBar2", "Зелёный"},
            {"TrackBar3", "Красный"},
            {"Label2", "128"},
            {"Label3", "128"},
            {"Label4", "128"},
            {"Edit1", "Цветовой литерал"},
            {"BitBtn2", "Считать"},
            {"Edit2", "Десятичное значение"},
        });
    }
    void accessibleNames() {
        QFETCH(QString, name);
        QFETCH(QString, spoken);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(
            Find<QWidget>(*form_, name.toLatin1().constData()));
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->text(QAccessible::Name), spoken);
    }

    // Tooltips, given to screen readers as descriptions too.
    void descriptions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");

        AddRowsByControl({
            {"Edit1",
             "Литерал цвета $00BBGGRR: синий (BB), зелёный (GG), красный "
             "(RR).\nВ веб-записи #RRGGBB те же пары идут в обратном порядке.\nВставленный "
             "цвет #RRGGBB, #RGB или rgb(R, G, B) становится литералом.\nCtrl+Shift+C "
             "открывает меню образца: «Копировать как $00BBGGRR», «Копировать как #RRGGBB»."},
            {"Edit2", "То же значение цвета десятичным числом."},
            {"Shape1", "Цвет образца в веб-записи: #808080"},
            {"BitBtn1",
             QString("Записывает сетку в файл:\n%1").arg(QString::fromStdString(FieldImagePath()))},
        });
    }
    void descriptions() {
        QFETCH(QString, name);
        QFETCH(QString, description);
        auto* control = Find<QWidget>(*form_, name.toLatin1().constData());
        QCOMPARE(control->toolTip(), description);
        QCOMPARE(control->accessibleDescription(), description);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->text(QAccessible::Description), description);
    }

    // The three sliders, all at 128, look alike wherever the focus is, apart from the focused
    // thumb's outline.
    void slidersLookAlike_data() {
        QTest::addColumn<int>("tabs");  // from the spin field
        QTest::addColumn<QString>("focused");

        QTest::newRow("focus on the spin field") << 0 << "SpinEdit1";
        QTest::newRow("focus on TrackBar1") << 2 << "TrackBar1";
        QTest::newRow("focus on TrackBar2") << 3 << "TrackBar2";
        QTest::newRow("focus on TrackBar3") << 4 << "TrackBar3";
    }
    void slidersLookAlike() {
        QFETCH(int, tabs);
        QFETCH(QString, focused);
        for (int i = 0; i < tabs; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QTRY_VERIFY(Find<QWidget>(*form_, focused.toLatin1().constData())->hasFocus());
        // Styles keep painted parts between paints; start from none, as a new process does.
        QPixmapCache::clear();

        // The thumbs stand alike at 128; a focused one is left out.
        const QRect thumb =
            testing::ThumbRect(*Find<TrackBar>(*form_, "TrackBar1")).adjusted(-1, -1, 1, 1);
        const bool sliderFocused = focused.startsWith("TrackBar");
        QList<QImage> images;
        for (const char* name : {"TrackBar1", "TrackBar2", "TrackBar3"}) {
            QImage image = Find<TrackBar>(*form_, name)->grab().toImage();
            if (sliderFocused) {
                QPainter(&image).fillRect(thumb, Qt::red);
            }
            images << image;
        }
        QCOMPARE(images.at(1), images.at(0));
        QCOMPARE(images.at(2), images.at(0));
    }

    void valueLabelsSpeakTheirNumber() {
        Find<TrackBar>(*form_, "TrackBar2")->setValue(7);
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(Find<QLabel>(*form_, "Label3"));
        QCOMPARE(accessible->text(QAccessible::Name), QString("7"));
    }

  private:
    std::unique_ptr<TForm1> form_;
};

}  // namespace tavolix

QTEST_MAIN(tavolix::Form1LayoutTest)
#include "form1_layout_test.moc"
