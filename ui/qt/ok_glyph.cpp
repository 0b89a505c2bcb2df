#include "ui/qt/ok_glyph.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tavolix {
namespace {

QPixmap PaintCheckMark(int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(side / 16.0, side / 16.0);
    QPainterPath mark;
    mark.moveTo(2.5, 8.5);
    mark.lineTo(6.0, 12.0);
    mark.lineTo(13.5, 3.5);
    painter.setPen(QPen(QColor(0x1E, 0x8C, 0x1E), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(mark);
    return pixmap;
}

}  // namespace

QIcon OkGlyph() {
    QIcon icon;
    icon.addPixmap(PaintCheckMark(16));
    icon.addPixmap(PaintCheckMark(32));
    return icon;
}

}  // namespace tavolix
