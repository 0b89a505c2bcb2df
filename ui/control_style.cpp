#include "ui/control_style.h"

namespace tavolix {

ControlStyle::ControlStyle(QObject* owner) {
    // QWidget::setStyle does not take ownership; the window keeps the style alive.
    setParent(owner);
}

int ControlStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    switch (hint) {
        case SH_SpinBox_ClickAutoRepeatThreshold:
            return kRepeatDelayMs;
        case SH_SpinBox_ClickAutoRepeatRate:
            return kRepeatIntervalMs;
        case SH_SpinBox_StepModifier:
            // No modifier multiplies a step: every click steps by exactly one.
            return Qt::NoModifier;
        default:
            return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

int ControlStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
    // The thumb's length is its extent across the track, as on the platform the layout came from.
    if (metric == PM_SliderThickness) {
        return kThumbLength;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

}  // namespace tavolix
