#include "ui/color_shape.h"

#include <QEvent>
#include <QPainter>

#include "ui/system_colors.h"

namespace tavolix {

ColorShape::ColorShape(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    Describe();
}

void ColorShape::SetBrushColor(std::int32_t value) {
    if (value != brushColor_) {
        brushColor_ = value;
        Describe();
        update();
    }
}

void ColorShape::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(PaintedColor());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ColorShape::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A system colour follows the palette.
    if (event->type() == QEvent::PaletteChange) {
        Describe();
    }
}

QColor ColorShape::PaintedColor() const {
    return ColorFromValue(brushColor_, palette());
}

void ColorShape::Describe() {
    const QString text = QStringLiteral("Цвет образца в веб-записи: %1")
                             .arg(PaintedColor().name(QColor::HexRgb).toUpper());
    setToolTip(text);
    setAccessibleDescription(text);
}

}  // namespace tavolix
