#pragma once

// The colour swatch: a child window drawn as a rectangle with a black one-pixel outline (in high
// contrast, the window text colour), filled with its colour. Its context menu (WM_CONTEXTMENU,
// from a right click or sent with the keyboard's position (-1, -1)) puts the colour it shows on
// the clipboard as $00BBGGRR or #RRGGBB (ui/core/color_copy.h).

#include <windows.h>

#include <cstdint>
#include <functional>

#include "ui/core/controls.h"

namespace tavolix::win32 {

inline constexpr wchar_t kSwatchClassName[] = L"TavolixSwatch";

// Registers the swatch's window class once per process; throws std::runtime_error where the
// system refuses.
void RegisterSwatchClass(HINSTANCE instance);

// Draws a swatch of that colour over `area`. Its outline is black, or in high contrast the
// window text colour the user chose, which stands out on the user's window colour.
void PaintSwatch(HDC context, const RECT& area, COLORREF fill, bool highContrast);

// The colour a value paints: a system colour for a value that names one, else its low bytes.
[[nodiscard]] COLORREF SwatchColor(std::int32_t value);

// Whether high contrast is on. A test stands in for the system, which may refuse to switch it.
using HighContrastQuery = std::function<bool()>;
// The system's answer (SPI_GETHIGHCONTRAST); off when it gives none.
[[nodiscard]] bool SystemHighContrast();

// The ShapeControl of a swatch window; the window reads its colour from here when it paints.
class Swatch final : public ShapeControl {
  public:
    // Attaches to a window of kSwatchClassName. The window must not outlive this object.
    Swatch(HWND window, HighContrastQuery highContrast);
    Swatch(const Swatch&) = delete;
    Swatch& operator=(const Swatch&) = delete;
    ~Swatch() override;

    void SetBrushColor(std::int32_t value) override;
    [[nodiscard]] std::int32_t BrushColor() const { return value_; }

    // Whether high contrast is on, as the system said when last asked: at the start and at each
    // change of the system's colours (WM_SYSCOLORCHANGE, which the window hands on).
    [[nodiscard]] bool HighContrast() const { return highContrast_; }
    void ReadHighContrast();

  private:
    HWND window_;
    std::int32_t value_ = 0x00FFFFFF;  // white until the window's start-up fills it
    HighContrastQuery askHighContrast_;
    bool highContrast_;
};

}  // namespace tavolix::win32
