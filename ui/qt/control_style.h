#pragma once

#include <QProxyStyle>

class QStyleOptionSlider;

namespace tavolix {

// The application's style with the few timings and sizes the window's controls are laid out
// with (ui/core/form1_layout.h): spin buttons that step by one whatever modifier is held and
// repeat after a delay and then at a steady rate, and slider thumbs of the layout's length
// across the track, painted as long as that. Sliders look alike wherever the focus is, but for
// the focused thumb's outline. A push button the keyboard has brought the focus to shows a ring
// inside its frame: the default button's frame is marked at all times, so the frame alone
// cannot show the focus.
class ControlStyle : public QProxyStyle {
    Q_OBJECT

  public:
    explicit ControlStyle(QObject* owner);

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

  private:
    void drawSlider(const QStyleOptionSlider& slider, QPainter* painter,
                    const QWidget* widget) const;
    void drawSliderThumb(const QStyleOptionSlider& slider, QPainter* painter,
                         const QWidget* widget) const;
    static void drawButtonFocusRing(const QStyleOption& button, QPainter* painter);
};

}  // namespace tavolix
