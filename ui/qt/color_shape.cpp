#include "ui/qt/color_shape.h"

#include <QEvent>
#include <QPainter>

#include "ui/core/descriptions.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/system_colors.h"

namespace tavolix {

ColorShape::ColorShape(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    describe();
}

void ColorShape::setBrushColor(std::int32_t value) {
    if (value != brushColor_) {
        brushColor_ = value;
        describe();
        update();
    }
}

void ColorShape::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(paintedColor());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ColorShape::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A system colour follows the palette.
    if (event->type() == QEvent::PaletteChange) {
        describe();
    }
}

QColor ColorShape::paintedColor() const {
    return ColorFromValue(brushColor_, palette());
}

void ColorShape::describe() {
    const QColor painted = paintedColor();
    const QString text =
        ToQString(SwatchDescription({painted.red(), painted.green(), painted.blue()}));
    setToolTip(text);
    setAccessibleDescription(text);
}

}  // namespace tavolix
