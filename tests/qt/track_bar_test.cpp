#include <memory>

#include <QSignalSpy>
#include <QtTest>

#include "support/form_controls.h"
#include "ui/qt/control_style.h"
#include "ui/qt/track_bar.h"

namespace tavolix {
namespace {

// The rows of the column x that differ from the background and run unbroken through row y.
int PaintedRunThrough(const QImage& image, int x, int y) {
    const QRgb background = image.pixel(0, 0);
    int top = y;
    while (top > 0 && image.pixel(x, top - 1) != background) {
        --top;
    }
    int bottom = y;
    while (bottom + 1 < image.height() && image.pixel(x, bottom + 1) != background) {
        ++bottom;
    }
    return bottom - top + 1;
}

}  // namespace

class TrackBarTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        window_ = std::make_unique<QWidget>();
        style_ = new ControlStyle(window_.get());
        trackBar_ = new TrackBar(window_.get());
        trackBar_->setStyle(style_);
        trackBar_->setGeometry(8, 8, 169, 25);
        window_->resize(200, 50);
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        trackBar_->setFocus();
        seen_.clear();
        // What the handler sees when it runs: the position must already be the new one.
        connect(trackBar_, &TrackBar::changed, this, [this] { seen_.append(trackBar_->value()); });
    }
    void cleanup() { window_.reset(); }

    void settings() {
        QCOMPARE(trackBar_->orientation(), Qt::Horizontal);
        QCOMPARE(trackBar_->minimum(), 0);
        QCOMPARE(trackBar_->maximum(), 255);
        QCOMPARE(trackBar_->value(), 128);
        QCOMPARE(trackBar_->tickInterval(), 10);
        QCOMPARE(trackBar_->tickPosition(), QSlider::TicksBelow);
        QCOMPARE(testing::ThumbRect(*trackBar_).height(), 15);
    }

    void userKeys_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("position");

        QTest::newRow("right") << 128 << int(Qt::Key_Right) << 129;
        QTest::newRow("left") << 128 << int(Qt::Key_Left) << 127;
        QTest::newRow("up") << 128 << int(Qt::Key_Up) << 129;
        QTest::newRow("down") << 128 << int(Qt::Key_Down) << 127;
        QTest::newRow("page up") << 128 << int(Qt::Key_PageUp) << 130;
        QTest::newRow("page down") << 128 << int(Qt::Key_PageDown) << 126;
        QTest::newRow("home") << 10 << int(Qt::Key_Home) << 0;
        QTest::newRow("end") << 10 << int(Qt::Key_End) << 255;
        QTest::newRow("home at 0 moves nothing") << 0 << int(Qt::Key_Home) << 0;
        QTest::newRow("left at 0 moves nothing") << 0 << int(Qt::Key_Left) << 0;
        QTest::newRow("page up at 255 moves nothing") << 255 << int(Qt::Key_PageUp) << 255;
    }
    void userKeys() {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, position);
        trackBar_->setValue(start);
        seen_.clear();

        QTest::keyClick(trackBar_, static_cast<Qt::Key>(key));

        QCOMPARE(trackBar_->value(), position);
        QCOMPARE(seen_, QList<int>{position});
    }

    void click_data() {
        QTest::addColumn<int>("offset");  // from the thumb's centre
        QTest::addColumn<QList<int>>("seen");

        QTest::newRow("on the track pages") << 37 << QList<int>{130};
        QTest::newRow("on the thumb runs the handler once") << 0 << QList<int>{128};
    }
    void click() {
        QFETCH(int, offset);
        QFETCH(QList<int>, seen);
        const QPoint at = testing::ThumbRect(*trackBar_).center() + QPoint(offset, 0);

        QTest::mousePress(trackBar_, Qt::LeftButton, {}, at);
        QTest::mouseRelease(trackBar_, Qt::LeftButton, {}, at);

        QCOMPARE(trackBar_->value(), seen.last());
        QCOMPARE(seen_, seen);
    }

    void paintedThumbIs15Long() {
        const QRect handle = testing::ThumbRect(*trackBar_);
        const QImage image = trackBar_->grab().toImage();
        // Across the track through the thumb's middle: the thumb covers the groove there.
        QCOMPARE(PaintedRunThrough(image, handle.center().x(), handle.center().y()), 15);
        QCOMPARE(PaintedRunThrough(image, handle.left() + 3, handle.center().y()), 15);
    }

    void draggingReportsEveryPosition() {
        const QPoint start = testing::ThumbRect(*trackBar_).center();
        QTest::mousePress(trackBar_, Qt::LeftButton, {}, start);
        QTest::mouseMove(trackBar_, start + QPoint(20, 0));
        QTest::mouseMove(trackBar_, start + QPoint(40, 0));
        QTest::mouseRelease(trackBar_, Qt::LeftButton, {}, start + QPoint(40, 0));

        QVERIFY(trackBar_->value() > 128);
        QCOMPARE(seen_.size(), 2);
        QCOMPARE(seen_.last(), trackBar_->value());
    }

    void programAssignment_data() {
        QTest::addColumn<int>("assigned");
        QTest::addColumn<int>("position");
        QTest::addColumn<QList<int>>("seen");

        QTest::newRow("a change runs the handler") << 200 << 200 << QList<int>{200};
        QTest::newRow("no change runs nothing") << 128 << 128 << QList<int>{};
        QTest::newRow("above the range") << 300 << 255 << QList<int>{255};
        QTest::newRow("below the range") << -5 << 0 << QList<int>{0};
    }
    void programAssignment() {
        QFETCH(int, assigned);
        QFETCH(int, position);
        QFETCH(QList<int>, seen);

        trackBar_->setValue(assigned);
        // The handler has run before setValue returned.
        QCOMPARE(seen_, seen);
        QCOMPARE(trackBar_->value(), position);
    }

    // The window's handlers move a slider this way and run its handler themselves: changed()
    // stays quiet, Qt's own valueChanged() still reports the move.
    void silentAssignment_data() {
        QTest::addColumn<int>("assigned");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("valueChanges");

        QTest::newRow("a change") << 200 << 200 << 1;
        QTest::newRow("no change") << 128 << 128 << 0;
        QTest::newRow("above the range") << 300 << 255 << 1;
        QTest::newRow("below the range") << -5 << 0 << 1;
    }
    void silentAssignment() {
        QFETCH(int, assigned);
        QFETCH(int, position);
        QFETCH(int, valueChanges);
        QSignalSpy values(trackBar_, &QSlider::valueChanged);

        trackBar_->setValueSilently(assigned);

        QCOMPARE(trackBar_->value(), position);
        QCOMPARE(seen_, QList<int>{});
        QCOMPARE(values.count(), valueChanges);
        // The next movement by the user is reported again.
        QTest::keyClick(trackBar_, Qt::Key_Home);
        QCOMPARE(seen_, QList<int>{0});
    }

  private:
    std::unique_ptr<QWidget> window_;
    ControlStyle* style_ = nullptr;
    TrackBar* trackBar_ = nullptr;
    QList<int> seen_;
};

}  // namespace tavolix

QTEST_MAIN(tavolix::TrackBarTest)
#include "track_bar_test.moc"
