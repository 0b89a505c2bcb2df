#pragma once

#include <cstdint>

#include <QColor>
#include <QWidget>

namespace tavolix {

// The colour swatch: a rectangle with a black one-pixel outline, filled with a colour value
// read as ColorFromValue says. Its tooltip and accessible description name the colour painted
// in web notation (#RRGGBB). It is no focus stop.
class ColorShape : public QWidget {
    Q_OBJECT

  public:
    explicit ColorShape(QWidget* parent = nullptr);

    [[nodiscard]] std::int32_t brushColor() const { return brushColor_; }
    // Repaints when the value differs.
    void setBrushColor(std::int32_t value);
    // The menu of copies of the colour painted, in either notation (ui/core/color_copy.h), at a
    // point of the screen; a right click opens it at the pointer.
    void showCopyMenu(const QPoint& globalPos);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    [[nodiscard]] QColor paintedColor() const;
    void describe();

    std::int32_t brushColor_ = 0x00FFFFFF;
};

}  // namespace tavolix
