#pragma once

#include <cstdint>

#include <QWidget>

namespace tavolix {

// The colour swatch: a rectangle with a black one-pixel outline, filled with a colour value
// read as ColorFromValue says.
class ColorShape : public QWidget {
    Q_OBJECT

  public:
    explicit ColorShape(QWidget* parent = nullptr);

    std::int32_t BrushColor() const { return brushColor_; }
    // Repaints when the value differs.
    void SetBrushColor(std::int32_t value);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::int32_t brushColor_ = 0x00FFFFFF;
};

}  // namespace tavolix
