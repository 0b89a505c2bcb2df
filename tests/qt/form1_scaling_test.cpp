// The window on a display of a higher scale (run again with QT_SCALE_FACTOR set): the client
// area grows with the factor, and every label draws its caption whole, with nothing cut off at
// the label's edges.

#include <memory>

#include <QLabel>
#include <QtTest>

#include "support/form_controls.h"
#include "ui/qt/form1.h"

namespace tavolix {
namespace {

using testing::Find;

qreal ScaleFactor() {
    bool isNumber = false;
    const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&isNumber);
    return isNumber ? factor : 1.0;
}

// The bounding box of the pixels that differ from the top-left one, the background.
QRect InkRect(const QImage& image) {
    const QRgb background = image.pixel(0, 0);
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

// The label's size with extra room on every side its caption is not anchored to. 4 pixels stay
// whole device pixels at the factors tested (1, 1.25, 1.5, 2), so the text lands on the same
// sub-pixel position as in the label.
QSize WithRoomToSpare(QSize size, Qt::Alignment alignment) {
    constexpr int kRoom = 4;
    const auto room = [](bool anchoredOne, bool anchoredOther) {
        return (anchoredOne ? 0 : kRoom) + (anchoredOther ? 0 : kRoom);
    };
    return size + QSize(room(alignment & Qt::AlignLeft, alignment & Qt::AlignRight),
                        room(alignment & Qt::AlignTop, alignment & Qt::AlignBottom));
}

}  // namespace

class Form1ScalingTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        form_ = std::make_unique<TForm1>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
    void cleanup() { form_.reset(); }

    void clientAreaScales() {
        const qreal factor = ScaleFactor();
        QCOMPARE(form_->devicePixelRatioF(), factor);
        QCOMPARE(form_->size(), QSize(510, 134));
        QCOMPARE(form_->grab().toImage().size(), QSize(qRound(510 * factor), qRound(134 * factor)));
    }

    void captionDrawnWhole_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"Label1", "Label5", "Label6", "Label7"}) {
            QTest::newRow(name) << QString(name);
        }
    }
    void captionDrawnWhole() {
        QFETCH(QString, name);
        auto* label = Find<QLabel>(*form_, name.toLatin1().constData());
        // The same caption in a label like this one, with room to spare around the text.
        QLabel unclipped(label->text());
        unclipped.setFont(label->font());
        unclipped.setPalette(label->palette());
        unclipped.setStyle(label->style());
        unclipped.setAlignment(label->alignment());
        unclipped.resize(WithRoomToSpare(label->size(), label->alignment()));
        unclipped.show();
        QVERIFY(QTest::qWaitForWindowExposed(&unclipped));

        const QRect shown = InkRect(label->grab().toImage());
        const QRect whole = InkRect(unclipped.grab().toImage());
        QVERIFY(!whole.isEmpty());
        QVERIFY2(
            shown.size() == whole.size(),
            qPrintable(QString("%1 shows %2 x %3 device pixels of ink, the caption has %4 x %5")
                           .arg(name)
                           .arg(shown.width())
                           .arg(shown.height())
                           .arg(whole.width())
                           .arg(whole.height())));
    }

  private:
    std::unique_ptr<TForm1> form_;
};

}  // namespace tavolix

QTEST_MAIN(tavolix::Form1ScalingTest)
#include "form1_scaling_test.moc"
