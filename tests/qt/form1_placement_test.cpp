// Where the window opens on a screen too small for it at the layout's place (run with the
// offscreen platform's screen and QT_SCALE_FACTOR set): wholly on the screen, moved from the
// layout's place just far enough, never resized.

#include <memory>

#include <QScreen>
#include <QtTest>

#include "ui/qt/form1.h"

namespace tavolix {

class Form1PlacementTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        form_ = std::make_unique<TForm1>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    void cleanup() { form_.reset(); }

    void opensWhollyInTheWorkArea() {
        const QRect area = form_->screen()->availableGeometry();
        const QRect frame = form_->frameGeometry();
        const QString where = QString("frame %1,%2 %3x%4 in %5,%6 %7x%8")
                                  .arg(frame.x())
                                  .arg(frame.y())
                                  .arg(frame.width())
                                  .arg(frame.height())
                                  .arg(area.x())
                                  .arg(area.y())
                                  .arg(area.width())
                                  .arg(area.height());
        QVERIFY2(area.contains(frame), qPrintable(where));
        QCOMPARE(form_->size(), QSize(510, 134));
        // Along each axis, the layout's place, or moved just far enough: against the far edge.
        QVERIFY2(form_->pos().x() == 172 || frame.right() == area.right(), qPrintable(where));
        QVERIFY2(form_->pos().y() == 115 || frame.bottom() == area.bottom(), qPrintable(where));
    }

    // The screens tested are all too narrow for the window at the layout's place.
    void movedOnlyAsFarAsNeeded() {
        QCOMPARE(form_->frameGeometry().right(), form_->screen()->availableGeometry().right());
        QCOMPARE(form_->pos().y(), 115);
    }

  private:
    std::unique_ptr<TForm1> form_;
};

}  // namespace tavolix

QTEST_MAIN(tavolix::Form1PlacementTest)
#include "form1_placement_test.moc"
