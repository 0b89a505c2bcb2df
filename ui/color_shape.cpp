#include "ui/color_shape.h"

#include <QPainter>

#include "ui/system_colors.h"

namespace tavolix {

ColorShape::ColorShape(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ColorShape::SetBrushColor(std::int32_t value) {
    if (value != brushColor_) {
        brushColor_ = value;
        update();
    }
}

void ColorShape::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(ColorFromValue(brushColor_, palette()));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace tavolix
