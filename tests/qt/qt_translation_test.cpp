// Qt's own strings in Russian beside the window's: the standard context menus of the text boxes
// and the cell-size field, and the window without the translation.

#include <memory>

#include <QAction>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include "support/form_controls.h"
#include "support/temp_dir.h"
#include "ui/qt/form1.h"
#include "ui/qt/qt_translation.h"

namespace tavolix {
namespace {

// Whether Qt's own strings come in Russian: those of the text boxes' menus, say.
bool QtSpeaksRussian() {
    return QCoreApplication::translate("QLineEdit", "Select All") != QStringLiteral("Select All");
}

// The actions of the context menu that the control opens, as read: no mnemonic marks and no
// shortcuts. The menu is closed again.
QStringList ContextMenuActions(QWidget* control) {
    QStringList texts;
    bool seen = false;
    QTimer menuWatcher;
    QObject::connect(&menuWatcher, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || seen) {
            return;
        }
        seen = true;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                texts << action->text().section('\t', 0, 0).remove('&');
            }
        }
        menu->close();
    });
    menuWatcher.start(10);
    const QPoint inside(4, 4);
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, control->mapToGlobal(inside));
    // A text box's menu pops up and returns at once, the spin field's returns when it closes.
    QApplication::sendEvent(control, &event);
    if (!QTest::qWaitFor([&] { return seen; })) {
        return {};
    }
    return texts;
}

}  // namespace

class QtTranslationTest : public QObject {
    Q_OBJECT

  private slots:
    void contextMenusInRussian_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("actions");

        const QStringList editing{"Отменить действие", "Повторить действие", "Вырезать",
                                  "Копировать",        "Вставить",           "Удалить",
                                  "Выделить всё"};
        QTest::newRow("literal box") << "Edit1" << editing;
        QTest::newRow("read-only decimal box")
            << "Edit2" << QStringList{"Копировать", "Выделить всё"};
        QTest::newRow("cell-size field")
            << "SpinEdit1" << editing + QStringList{"Шаг вверх", "Шаг вниз"};
    }
    void contextMenusInRussian() {
        QFETCH(QString, control);
        QFETCH(QStringList, actions);
        const QtTranslation translation;
        QVERIFY(QtSpeaksRussian());
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));

        QCOMPARE(ContextMenuActions(testing::Find<QWidget>(form, control.toLatin1().constData())),
                 actions);
    }

    // A system without Qt's translations still runs the program, in Qt's English.
    void startsInEnglishWithoutTheTranslation() {
        const testing::TempDir emptyFolder;
        const QtTranslation translation(QString::fromStdString(emptyFolder.Path().string()));
        QVERIFY(!QtSpeaksRussian());
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));

        QCOMPARE(ContextMenuActions(testing::Find<QLineEdit>(form, "Edit2")),
                 (QStringList{"Copy", "Select All"}));
    }
};

}  // namespace tavolix

QTEST_MAIN(tavolix::QtTranslationTest)
#include "qt_translation_test.moc"
