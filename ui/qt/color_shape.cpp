#include "ui/qt/color_shape.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>

#include "ui/core/color_copy.h"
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

void ColorShape::showCopyMenu(const QPoint& globalPos) {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const ColorCopyEntry& entry : kColorCopyMenu) {
        // The colour painted when the entry is chosen: a system colour may change meanwhile.
        menu->addAction(ToQString(entry.caption), this, [this, notation = entry.notation] {
            const QColor painted = paintedColor();
            QGuiApplication::clipboard()->setText(
                ToQString(CopiedText(notation, {painted.red(), painted.green(), painted.blue()})));
        });
    }
    menu->popup(globalPos);
}

void ColorShape::contextMenuEvent(QContextMenuEvent* event) {
    showCopyMenu(event->globalPos());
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
