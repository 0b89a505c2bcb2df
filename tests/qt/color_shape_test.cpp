/*
 * Tests how a 32-bit colour value becomes a painted colour, first through ColorFromValue alone and
 * then through the ColorShape widget. Plain values hold red, green and blue from the low byte up;
 * values with the top bit set name a system colour by their low byte, which is looked up in a
 * palette. DistinctPalette gives each role and group its own colour, so the expected colours tell
 * a right lookup from a wrong one. The widget tests then read back painted pixels and the
 * description text.
 */
#include <cstdint>

#include <QtTest>

#include "ui/qt/color_shape.h"
#include "ui/qt/system_colors.h"

namespace tavolix {
namespace {

// A palette whose roles all differ, so a system colour taken from the wrong role shows.
QPalette DistinctPalette() {
    // Red numbers the role, counting from 1, and green tells the group: 1 for Active, 11 for
    // Disabled, 21 for Inactive. Button is the second role, so its active colour is (2, 1, 7), or
    // #020107.
    QPalette palette;
    int shade = 1;
    for (const auto role :
         {QPalette::WindowText, QPalette::Button, QPalette::Light, QPalette::Midlight,
          QPalette::Dark, QPalette::Mid, QPalette::Text, QPalette::BrightText, QPalette::ButtonText,
          QPalette::Base, QPalette::Window, QPalette::Shadow, QPalette::Highlight,
          QPalette::HighlightedText, QPalette::Link, QPalette::LinkVisited, QPalette::AlternateBase,
          QPalette::ToolTipBase, QPalette::ToolTipText}) {
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            palette.setColor(group, role, QColor(shade, 10 * int(group) + 1, 7));
        }
        ++shade;
    }
    return palette;
}

}  // namespace

class ColorShapeTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs colorFromValue once for each row added here, and QFETCH finds the values by
    // column name.
    void colorFromValue_data() {
        const QPalette palette = DistinctPalette();
        QTest::addColumn<std::int32_t>("value");
        QTest::addColumn<QColor>("color");

        QTest::newRow("red in the low byte") << std::int32_t{0x000000FF} << QColor(255, 0, 0);
        QTest::newRow("blue in the third byte") << std::int32_t{0x00FF0000} << QColor(0, 0, 255);
        QTest::newRow("mid grey") << std::int32_t{0x00808080} << QColor(128, 128, 128);
        QTest::newRow("zero is black, not a system colour") << std::int32_t{0} << QColor(0, 0, 0);
        // From the low byte up, 0x78 is red, 0x56 green and 0x34 blue; the top byte 0x12 has its
        // highest bit clear, so no system colour is meant.
        QTest::newRow("flag byte dropped") << std::int32_t{0x12345678} << QColor(0x78, 0x56, 0x34);
        // Parentheses, not braces: 0x8000000F does not fit a signed 32-bit integer, and braces
        // would reject the narrowing.
        QTest::newRow("button face")
            << std::int32_t(0x8000000F) << palette.color(QPalette::Active, QPalette::Button);
        QTest::newRow("window background")
            << std::int32_t(0x80000005) << palette.color(QPalette::Active, QPalette::Base);
        QTest::newRow("window text")
            << std::int32_t(0x80000008) << palette.color(QPalette::Active, QPalette::Text);
        QTest::newRow("grey text")
            << std::int32_t(0x80000011) << palette.color(QPalette::Disabled, QPalette::Text);
        QTest::newRow("only the low byte numbers it")
            << std::int32_t(0xFF12340F) << palette.color(QPalette::Active, QPalette::Button);
        QTest::newRow("unused number") << std::int32_t(0x80000019) << QColor(Qt::black);
        QTest::newRow("number past the last") << std::int32_t(0x8000001F) << QColor(Qt::black);
        // All bits set also means a system colour, but its low byte 0xFF numbers none, so the
        // result is black.
        QTest::newRow("minus one") << std::int32_t{-1} << QColor(Qt::black);
    }
    void colorFromValue() {
        QFETCH(std::int32_t, value);
        QFETCH(QColor, color);
        QCOMPARE(ColorFromValue(value, DistinctPalette()), color);
    }

    void paintsOutlineAndFill_data() {
        QTest::addColumn<std::int32_t>("value");
        QTest::addColumn<QColor>("fill");

        QTest::newRow("red") << std::int32_t{0x000000FF} << QColor(255, 0, 0);
        QTest::newRow("white") << std::int32_t{0x00FFFFFF} << QColor(255, 255, 255);
        QTest::newRow("system colour")
            << std::int32_t(0x8000000F) << DistinctPalette().color(QPalette::Button);
    }
    void paintsOutlineAndFill() {
        QFETCH(std::int32_t, value);
        QFETCH(QColor, fill);
        ColorShape shape;
        shape.setPalette(DistinctPalette());
        // Pixels run from 0 to 80 across and from 0 to 72 down, so the points below touch the
        // corners, the middle of each side and the centre. Fill at (1, 1) shows that the outline
        // is one pixel wide.
        shape.resize(81, 73);
        shape.setBrushColor(value);
        QCOMPARE(shape.brushColor(), value);

        const QImage image = shape.grab().toImage();

        for (const QPoint edge : {QPoint(0, 0), QPoint(80, 72), QPoint(40, 0), QPoint(0, 36),
                                  QPoint(80, 36), QPoint(40, 72)}) {
            QCOMPARE(image.pixelColor(edge), QColor(Qt::black));
        }
        for (const QPoint inside : {QPoint(1, 1), QPoint(79, 71), QPoint(40, 36)}) {
            QCOMPARE(image.pixelColor(inside), fill);
        }
    }

    // The description names the colour painted, also when a system colour follows the palette.
    void describesThePaintedColour() {
        ColorShape shape;
        shape.setPalette(DistinctPalette());
        // The low byte FF is red and 80 is green, so web notation, which puts red first, gives
        // #FF8000.
        shape.setBrushColor(0x000080FF);
        QCOMPARE(shape.toolTip(), QString("Цвет образца в веб-записи: #FF8000"));

        shape.setBrushColor(std::int32_t(0x8000000F));
        QCOMPARE(shape.toolTip(), QString("Цвет образца в веб-записи: #020107"));
        QPalette changed = DistinctPalette();
        changed.setColor(QPalette::Button, QColor(0xAB, 0xCD, 0xEF));
        // The brush value is not set again: the palette change alone must refresh the description.
        shape.setPalette(changed);
        QCOMPARE(shape.toolTip(), QString("Цвет образца в веб-записи: #ABCDEF"));
        QCOMPARE(shape.accessibleDescription(), shape.toolTip());
    }
};

}  // namespace tavolix

// Supplies main, which creates the application object and runs the slots. The moc include below is
// needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tavolix::ColorShapeTest)
#include "color_shape_test.moc"
