// Web colours in and out of the window: a #RRGGBB, #RGB or rgb() pasted or dropped whole into the
// literal box becomes its literal, whatever way it comes in; any other paste, and all typing, as
// before; the swatch's menu puts the colour it shows on the clipboard in either notation, opened by
// a right click or by Ctrl+Shift+C in either text box, and read out to screen readers.

#include <cstdint>
#include <memory>

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QtTest>

#include "support/form_controls.h"
#include "support/typing.h"
#include "ui/core/color_copy.h"
#include "ui/qt/color_shape.h"
#include "ui/qt/form1.h"
#include "ui/qt/system_colors.h"

namespace tavolix {
namespace {

using testing::Find;

// How a text reaches the literal box.
enum class Route { CtrlV, ShiftInsert, ContextMenu, Drop };

const char* RouteName(Route route) {
    switch (route) {
        case Route::CtrlV:
            return "Ctrl+V";
        case Route::ShiftInsert:
            return "Shift+Insert";
        case Route::ContextMenu:
            return "the context menu's paste";
        case Route::Drop:
            return "a drop";
    }
    return "";
}

constexpr Route kRoutes[] = {Route::CtrlV, Route::ShiftInsert, Route::ContextMenu, Route::Drop};

// The menu open at the moment, shown by the window; none when no menu is open.
QMenu* OpenMenu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// A text box's standard menu's paste entry: named so from Qt 6.5 on, before that known by the key
// it shows after a tab.
QAction* PasteEntry(const QMenu& menu) {
    const QString key = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu.actions()) {
        if (action->objectName() == "edit-paste" || action->text().endsWith('\t' + key)) {
            return action;
        }
    }
    return nullptr;
}

// Where a right click or the keyboard opens a menu for a widget.
void RequestMenu(QWidget* widget, QContextMenuEvent::Reason reason) {
    const QPoint inside(4, 4);
    QContextMenuEvent request(reason, inside, widget->mapToGlobal(inside));
    QApplication::sendEvent(widget, &request);
}

}  // namespace

class Form1WebColorsTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        form_ = std::make_unique<TForm1>();
        form_->show();
        // On X without a window manager, as the run for the middle click has it, no window
        // becomes active; that test needs no focus.
        if (QGuiApplication::platformName() == "xcb") {
            QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
            return;
        }
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        edit1()->setFocus();
        QTRY_VERIFY(edit1()->hasFocus());
    }
    void cleanup() {
        if (QMenu* menu = OpenMenu()) {
            menu->close();
        }
        form_.reset();
    }

    void aWebColourPastedWholeBecomesItsLiteral_data() {
        QTest::addColumn<int>("route");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("literal");

        const struct {
            const char* name;
            const char* pasted;
            const char* literal;
        } colours[] = {
            {"#RRGGBB", "#FF8000", "$000080FF"},
            {"#RRGGBB in lower case", "#0000ff", "$00FF0000"},
            {"#RGB", "#f80", "$000088FF"},
            {"rgb() with blanks around", " rgb(255, 128, 0) ", "$000080FF"},
            {"copied with its line break", "#FF8000\n", "$000080FF"},
        };
        for (const Route route : kRoutes) {
            for (const auto& colour : colours) {
                QTest::addRow("%s, %s", RouteName(route), colour.name)
                    << int(route) << colour.pasted << colour.literal;
            }
        }
    }
    void aWebColourPastedWholeBecomesItsLiteral() {
        QFETCH(int, route);
        QFETCH(QString, pasted);
        QFETCH(QString, literal);
        edit1()->setCursorPosition(3);  // the whole text goes, wherever the caret stands

        Insert(static_cast<Route>(route), pasted);

        QCOMPARE(edit1()->text(), literal);
        QCOMPARE(edit1()->cursorPosition(), literal.size());
        // Pasting moves no slider, and one undo takes the paste back.
        QCOMPARE(Labels(), (QStringList{"128", "128", "128"}));
        edit1()->undo();
        QCOMPARE(edit1()->text(), QString("$00808080"));
    }

    void anyOtherPasteGoesInAsItIs_data() {
        QTest::addColumn<int>("route");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("text");

        const struct {
            const char* name;
            const char* pasted;
            const char* text;
        } others[] = {
            {"a literal", "$00123456", "$00123456"},
            {"no hexadecimal digits", "#GG0000", "#GG0000"},
            {"no hash", "123456", "123456"},
            {"eight digits", "#FF800080", "#FF800080"},
            {"above 255", "rgb(256, 0, 0)", "rgb(256, 0, 0)"},
            {"a line break ends it as before", "12\n34", "12"},
        };
        for (const Route route : kRoutes) {
            for (const auto& other : others) {
                QTest::addRow("%s, %s", RouteName(route), other.name)
                    << int(route) << other.pasted << other.text;
            }
        }
    }
    void anyOtherPasteGoesInAsItIs() {
        QFETCH(int, route);
        QFETCH(QString, pasted);
        QFETCH(QString, text);
        edit1()->clear();

        Insert(static_cast<Route>(route), pasted);

        QCOMPARE(edit1()->text(), text);
    }

    // The read-only decimal box takes no paste, a web colour no more than any other.
    void aPasteIntoTheDecimalBoxIsRefused() {
        QGuiApplication::clipboard()->setText("#FF8000");
        edit2()->setFocus();
        QTRY_VERIFY(edit2()->hasFocus());
        QTest::keyClick(edit2(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit2()->text(), QString("8421504"));
    }

    void theReadCommandReadsThePastedLiteral() {
        Insert(Route::CtrlV, "#FF8000");
        QTest::mouseClick(Find<QPushButton>(*form_, "BitBtn2"), Qt::LeftButton);

        QCOMPARE(Labels(), (QStringList{"0", "128", "255"}));
        QCOMPARE(edit2()->text(), QString("33023"));
    }

    // Typed key by key, a web colour reads by the number-reading rules, as any text does.
    void aTypedWebColourStaysAsTyped() {
        edit1()->clear();
        testing::TypeText(edit1(), "#FF8000");
        QCOMPARE(edit1()->text(), QString("#FF8000"));
        QTest::mouseClick(Find<QPushButton>(*form_, "BitBtn2"), Qt::LeftButton);
        QCOMPARE(Labels(), (QStringList{"0", "0", "0"}));
        QCOMPARE(edit2()->text(), QString("0"));
    }

    // A middle click pastes X's selection where there is one (not on the offscreen platform).
    void aMiddleClickPastesTheSelection() {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard->supportsSelection()) {
            QSKIP("this platform has no selection to paste: the test's run on X has");
        }
        clipboard->setText("#f80", QClipboard::Selection);
        QTRY_COMPARE(clipboard->text(QClipboard::Selection), QString("#f80"));
        QTest::mouseClick(edit1(), Qt::MiddleButton, {}, QPoint(10, 8));
        QCOMPARE(edit1()->text(), QString("$000088FF"));

        clipboard->setText("#GG0000", QClipboard::Selection);
        QTRY_COMPARE(clipboard->text(QClipboard::Selection), QString("#GG0000"));
        edit1()->clear();
        QTest::mouseClick(edit1(), Qt::MiddleButton, {}, QPoint(10, 8));
        QCOMPARE(edit1()->text(), QString("#GG0000"));
    }

    void theSwatchsMenuCopiesTheColourShown_data() {
        QTest::addColumn<QString>("read");    // the value "Считать" reads first
        QTest::addColumn<QString>("opener");  // what opens the menu
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("copied");

        for (const char* opener :
             {"right click", "Ctrl+Shift+C in Edit1", "Ctrl+Shift+C in Edit2"}) {
            QTest::addRow("%s, as $00BBGGRR", opener) << "$000080FF" << opener << 0 << "$000080FF";
            QTest::addRow("%s, as #RRGGBB", opener) << "$000080FF" << opener << 1 << "#FF8000";
        }
        QTest::newRow("blue, as $00BBGGRR") << "$00FF0000"
                                            << "right click" << 0 << "$00FF0000";
        QTest::newRow("blue, as #RRGGBB") << "$00FF0000"
                                          << "right click" << 1 << "#0000FF";
        // The flag byte is dropped from what the swatch shows, and so from the copies.
        QTest::newRow("a flag byte, as $00BBGGRR") << "$12345678"
                                                   << "right click" << 0 << "$00345678";
    }
    void theSwatchsMenuCopiesTheColourShown() {
        QFETCH(QString, read);
        QFETCH(QString, opener);
        QFETCH(int, entry);
        QFETCH(QString, copied);
        Read(read);
        QGuiApplication::clipboard()->setText("untouched");

        QMenu* menu = OpenCopyMenu(opener);
        QVERIFY(menu != nullptr);
        QCOMPARE(Captions(*menu),
                 (QStringList{"Копировать как $00BBGGRR", "Копировать как #RRGGBB"}));
        Choose(*menu, entry, opener != "right click");

        QTRY_VERIFY(OpenMenu() == nullptr);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    }

    // A system colour takes the desktop's colour: both copies name that, as the tooltip does.
    void aSystemColourIsCopiedAsShown() {
        Read("$80000005");
        const QColor shown = ColorFromValue(std::int32_t(0x80000005), shape()->palette());
        const QString web = QString("#%1").arg(shown.rgb() & 0xFFFFFF, 6, 16, QChar('0')).toUpper();
        QCOMPARE(shape()->toolTip(), "Цвет образца в веб-записи: " + web);
        const QString literal = QString("$00%1%2%3")
                                    .arg(shown.blue(), 2, 16, QChar('0'))
                                    .arg(shown.green(), 2, 16, QChar('0'))
                                    .arg(shown.red(), 2, 16, QChar('0'))
                                    .toUpper();

        for (const auto& [entry, expected] : {std::pair{0, literal}, std::pair{1, web}}) {
            QMenu* menu = OpenCopyMenu("right click");
            QVERIFY(menu != nullptr);
            Choose(*menu, entry, false);
            QTRY_VERIFY(OpenMenu() == nullptr);
            QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        }
    }

    // Screen readers read the entries by their Russian captions; the key opens the menu without
    // moving the focus anywhere, and closing it gives the box its focus back.
    void theMenuIsSpokenAndLeavesTheFocusWhereItWas() {
        QMenu* menu = OpenCopyMenu("Ctrl+Shift+C in Edit1");
        QVERIFY(menu != nullptr);
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(menu);
        QVERIFY(spoken != nullptr);
        QStringList names;
        for (int i = 0; i < spoken->childCount(); ++i) {
            names << spoken->child(i)->text(QAccessible::Name);
        }
        QCOMPARE(names, (QStringList{"Копировать как $00BBGGRR", "Копировать как #RRGGBB"}));

        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(OpenMenu() == nullptr);
        QTRY_VERIFY(edit1()->hasFocus());
        QCOMPARE(edit1()->text(), QString("$00808080"));
        QVERIFY(shape()->focusPolicy() == Qt::NoFocus);
    }

    // The literal box's own context menu stays the toolkit's: the menu of copies is the swatch's.
    void theLiteralBoxKeepsItsOwnContextMenu() {
        RequestMenu(edit1(), QContextMenuEvent::Keyboard);
        QMenu* menu = OpenMenu();
        QVERIFY(menu != nullptr);
        QVERIFY(PasteEntry(*menu) != nullptr);
        QVERIFY(!Captions(*menu).contains("Копировать как #RRGGBB"));
    }

  private:
    [[nodiscard]] QLineEdit* edit1() const { return Find<QLineEdit>(*form_, "Edit1"); }
    [[nodiscard]] QLineEdit* edit2() const { return Find<QLineEdit>(*form_, "Edit2"); }
    [[nodiscard]] ColorShape* shape() const { return Find<ColorShape>(*form_, "Shape1"); }

    [[nodiscard]] QStringList Labels() const {
        return {Find<QLabel>(*form_, "Label2")->text(), Find<QLabel>(*form_, "Label3")->text(),
                Find<QLabel>(*form_, "Label4")->text()};
    }

    static QStringList Captions(const QMenu& menu) {
        QStringList captions;
        for (const QAction* action : menu.actions()) {
            if (!action->isSeparator()) {
                captions << action->text();
            }
        }
        return captions;
    }

    // Puts a text into the literal box the way a user would by that route.
    void Insert(Route route, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        switch (route) {
            case Route::CtrlV:
                QTest::keyClick(edit1(), Qt::Key_V, Qt::ControlModifier);
                break;
            case Route::ShiftInsert:
                QTest::keyClick(edit1(), Qt::Key_Insert, Qt::ShiftModifier);
                break;
            case Route::ContextMenu: {
                RequestMenu(edit1(), QContextMenuEvent::Mouse);
                QMenu* menu = OpenMenu();
                QVERIFY(menu != nullptr);
                QAction* paste = PasteEntry(*menu);
                QVERIFY(paste != nullptr);
                paste->trigger();
                menu->close();
                break;
            }
            case Route::Drop: {
                QMimeData data;
                data.setText(text);
                const QPointF at(20, 8);
                QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
                QApplication::sendEvent(edit1(), &enter);
                QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
                QApplication::sendEvent(edit1(), &move);
                QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
                QApplication::sendEvent(edit1(), &drop);
                QVERIFY(drop.isAccepted());
                break;
            }
        }
    }

    // Chooses an entry as a user does: with the arrow keys and Enter, or with a click.
    static void Choose(QMenu& menu, int entry, bool byKeyboard) {
        if (byKeyboard) {
            for (int i = 0; i <= entry; ++i) {
                QTest::keyClick(&menu, Qt::Key_Down);
            }
            QTest::keyClick(&menu, Qt::Key_Return);
        } else {
            QAction* action = menu.actions().at(entry);
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
        }
    }

    void Read(const QString& typed) {
        edit1()->setText(typed);
        QTest::mouseClick(Find<QPushButton>(*form_, "BitBtn2"), Qt::LeftButton);
    }

    QMenu* OpenCopyMenu(const QString& opener) {
        if (opener == "right click") {
            RequestMenu(shape(), QContextMenuEvent::Mouse);
        } else {
            QLineEdit* box = opener.endsWith("Edit1") ? edit1() : edit2();
            box->setFocus();
            if (!QTest::qWaitFor([box] { return box->hasFocus(); })) {
                return nullptr;
            }
            QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        }
        return QTest::qWaitFor([] { return OpenMenu() != nullptr; }, 1000) ? OpenMenu() : nullptr;
    }

    std::unique_ptr<TForm1> form_;
};

}  // namespace tavolix

QTEST_MAIN(tavolix::Form1WebColorsTest)
#include "form1_web_colors_test.moc"
