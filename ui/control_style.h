#pragma once

#include <QProxyStyle>

class QStyleOptionSlider;

namespace tavolix {

// The application's style with the few timings and sizes the window's controls are laid out
// with: spin buttons that step by one whatever modifier is held and repeat after 400 ms and then
// every 100 ms, and slider thumbs 15 pixels across the track, painted as long as that. Sliders
// look alike wherever the focus is, but for the focused thumb's outline.
class ControlStyle : public QProxyStyle {
    Q_OBJECT

  public:
    static constexpr int kRepeatDelayMs = 400;
    static constexpr int kRepeatIntervalMs = 100;
    static constexpr int kThumbLength = 15;

    explicit ControlStyle(QObject* owner);

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;

  private:
    void drawSlider(const QStyleOptionSlider& slider, QPainter* painter,
                    const QWidget* widget) const;
    void drawSliderThumb(const QStyleOptionSlider& slider, QPainter* painter,
                         const QWidget* widget) const;
};

}  // namespace tavolix
