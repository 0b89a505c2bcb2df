// The focus shown: every stop of the focus order looks different once Tab has brought the focus
// to it than just before. Offscreen the control is drawn for the test; on X (the .x11 run) its
// pixels are read back from the screen.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <QScreen>
#include <QtTest>

#include "support/form_controls.h"
#include "ui/core/form1_layout.h"
#include "ui/qt/form1.h"
#include "ui/qt/qt_text.h"

namespace tavolix {
namespace {

using testing::Find;

bool OnX() {
    return QGuiApplication::platformName() == "xcb";
}

// The control as it looks, once what is due to be painted has been.
QImage Shown(QWidget& control) {
    if (!OnX()) {
        return control.grab().toImage();
    }
    QCoreApplication::processEvents();
    const QWidget* window = control.window();
    const QRect box(control.mapTo(window, QPoint(0, 0)), control.size());
    return window->screen()
        ->grabWindow(window->winId(), box.x(), box.y(), box.width(), box.height())
        .toImage();
}

}  // namespace

class Form1FocusTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        form_ = std::make_unique<TForm1>();
        form_->show();
        if (OnX()) {
            // No window manager activates it there.
            QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
            form_->activateWindow();
        }
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
    void cleanup() { form_.reset(); }

    void tabShowsTheFocus_data() {
        QTest::addColumn<int>("place");  // in the focus order
        for (std::size_t place = 0; place < kForm1FocusOrder.size(); ++place) {
            const std::string_view name = LayoutOf(kForm1FocusOrder.at(place)).name;
            QTest::newRow(std::string(name).c_str()) << static_cast<int>(place);
        }
    }
    void tabShowsTheFocus() {
        QFETCH(int, place);
        const auto count = static_cast<int>(kForm1FocusOrder.size());
        const auto nameAt = [](int at) {
            return ToQString(LayoutOf(kForm1FocusOrder.at(static_cast<std::size_t>(at))).name);
        };
        const QString previous = nameAt((place + count - 1) % count);
        const QString name = nameAt(place);
        auto* control = Find<QWidget>(*form_, name.toLatin1().constData());

        // The focus on the stop before, reached by Tab from the first.
        for (int i = 0; i < (place + count - 1) % count; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QTRY_VERIFY(Find<QWidget>(*form_, previous.toLatin1().constData())->hasFocus());
        const QImage before = Shown(*control);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(control->hasFocus());
        QTRY_VERIFY2(Shown(*control) != before, "the control looks the same with the focus");
    }

  private:
    std::unique_ptr<TForm1> form_;
};

}  // namespace tavolix

QTEST_MAIN(tavolix::Form1FocusTest)
#include "form1_focus_test.moc"
