#include "ui/qt/ok_glyph.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "ui/core/ok_glyph.h"

namespace tavolix {
namespace {

QPixmap PaintCheckMark(int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = static_cast<double>(side) / kOkGlyphSide;
    painter.scale(scale, scale);
    QPainterPath mark;
    mark.moveTo(kOkGlyphStroke.front().x, kOkGlyphStroke.front().y);
    for (auto point = kOkGlyphStroke.begin() + 1; point != kOkGlyphStroke.end(); ++point) {
        mark.lineTo(point->x, point->y);
    }
    painter.setPen(QPen(QColor(kOkGlyphColor.red, kOkGlyphColor.green, kOkGlyphColor.blue),
                        kOkGlyphStrokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(mark);
    return pixmap;
}

}  // namespace

QIcon OkGlyph() {
    QIcon icon;
    // For displays at 100 % and at 200 %.
    icon.addPixmap(PaintCheckMark(kOkGlyphSide));
    icon.addPixmap(PaintCheckMark(2 * kOkGlyphSide));
    return icon;
}

}  // namespace tavolix
