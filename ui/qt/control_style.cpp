#include "ui/qt/control_style.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyleOptionSlider>

#include "ui/core/form1_layout.h"

namespace tavolix {
namespace {

// Shown only once the keyboard has moved the focus, as the platform shows focus frames: a
// click leaves the window as it looked.
bool ShowsKeyboardFocus(const QStyleOption& option) {
    return (option.state & QStyle::State_HasFocus) &&
           (option.state & QStyle::State_KeyboardFocusChange);
}

}  // namespace

ControlStyle::ControlStyle(QObject* owner) {
    // QWidget::setStyle does not take ownership; the window keeps the style alive.
    setParent(owner);
}

int ControlStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    switch (hint) {
        case SH_SpinBox_ClickAutoRepeatThreshold:
            return kSpinRepeatDelayMs;
        case SH_SpinBox_ClickAutoRepeatRate:
            return kSpinRepeatIntervalMs;
        case SH_SpinBox_StepModifier:
            // No modifier multiplies a step: every click steps by exactly one.
            return Qt::NoModifier;
        default:
            return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

int ControlStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
    // The thumb's length is its extent across the track, as TBM_SETTHUMBLENGTH sets it on a
    // Windows trackbar.
    if (metric == PM_SliderThickness) {
        return kTrackBarThumbLength;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void ControlStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control == CC_Slider && slider != nullptr) {
        drawSlider(*slider, painter, widget);
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void ControlStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButton && ShowsKeyboardFocus(*option)) {
        drawButtonFocusRing(*option, painter);
    }
}

void ControlStyle::drawButtonFocusRing(const QStyleOption& button, QPainter* painter) {
    // Two pixels inside the frame, clear of the caption and the glyph, in the focused thumb's
    // colour.
    const QRectF ring = QRectF(button.rect).adjusted(2.5, 2.5, -2.5, -2.5);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(button.palette.color(QPalette::Highlight).darker(125), 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(ring, 1.5, 1.5);
    painter->restore();
}

void ControlStyle::drawSlider(const QStyleOptionSlider& slider, QPainter* painter,
                              const QWidget* widget) const {
    // The base style paints the groove and the tick marks, each in a call of its own and without
    // the focus: it colours both by the focus, and in one call it may colour the ticks by what
    // painting the groove left behind.
    QStyleOptionSlider part = slider;
    part.state &= ~State_HasFocus;
    for (const SubControl subControl : {SC_SliderGroove, SC_SliderTickmarks}) {
        if (slider.subControls & subControl) {
            part.subControls = subControl;
            QProxyStyle::drawComplexControl(CC_Slider, &part, painter, widget);
        }
    }
    if (slider.subControls & SC_SliderHandle) {
        drawSliderThumb(slider, painter, widget);
    }
}

void ControlStyle::drawSliderThumb(const QStyleOptionSlider& slider, QPainter* painter,
                                   const QWidget* widget) const {
    // Painted over its whole rectangle, so the thumb is as long as the area that grabs it.
    const QRectF thumb = QRectF(subControlRect(CC_Slider, &slider, SC_SliderHandle, widget))
                             .adjusted(0.5, 0.5, -0.5, -0.5);
    const QPalette& palette = slider.palette;
    const QColor outline = ShowsKeyboardFocus(slider)
                               ? palette.color(QPalette::Highlight).darker(125)
                               : palette.color(QPalette::Window).darker(140);
    QLinearGradient fill(thumb.topLeft(), thumb.bottomLeft());
    fill.setColorAt(0, palette.color(QPalette::Button).lighter(124));
    fill.setColorAt(1, palette.color(QPalette::Button).lighter(102));

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(outline);
    painter->setBrush(fill);
    painter->drawRoundedRect(thumb, 2, 2);
    painter->restore();
}

}  // namespace tavolix
