#include "ui/qt/system_colors.h"

#include <array>
#include <cstddef>
#include <optional>

#include "ui/core/swatch_color.h"

namespace tavolix {
namespace {

struct PaletteColor {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Windows' system colour numbers (COLOR_SCROLLBAR = 0, ...) and the palette colour that plays the
// same part. Number 25 is unused there.
constexpr std::array<std::optional<PaletteColor>, kSystemColorCount> kSystemColors = {{
    PaletteColor{QPalette::Active, QPalette::Button},           // 0 scroll bar
    PaletteColor{QPalette::Active, QPalette::Dark},             // 1 desktop
    PaletteColor{QPalette::Active, QPalette::Highlight},        // 2 active caption
    PaletteColor{QPalette::Inactive, QPalette::Mid},            // 3 inactive caption
    PaletteColor{QPalette::Active, QPalette::Window},           // 4 menu
    PaletteColor{QPalette::Active, QPalette::Base},             // 5 window background
    PaletteColor{QPalette::Active, QPalette::Shadow},           // 6 window frame
    PaletteColor{QPalette::Active, QPalette::WindowText},       // 7 menu text
    PaletteColor{QPalette::Active, QPalette::Text},             // 8 window text
    PaletteColor{QPalette::Active, QPalette::HighlightedText},  // 9 caption text
    PaletteColor{QPalette::Active, QPalette::Window},           // 10 active border
    PaletteColor{QPalette::Inactive, QPalette::Window},         // 11 inactive border
    PaletteColor{QPalette::Active, QPalette::Mid},              // 12 application workspace
    PaletteColor{QPalette::Active, QPalette::Highlight},        // 13 selection
    PaletteColor{QPalette::Active, QPalette::HighlightedText},  // 14 selected text
    PaletteColor{QPalette::Active, QPalette::Button},           // 15 button face
    PaletteColor{QPalette::Active, QPalette::Dark},             // 16 button shadow
    PaletteColor{QPalette::Disabled, QPalette::Text},           // 17 grey text
    PaletteColor{QPalette::Active, QPalette::ButtonText},       // 18 button text
    PaletteColor{QPalette::Disabled, QPalette::WindowText},     // 19 inactive caption text
    PaletteColor{QPalette::Active, QPalette::Light},            // 20 button highlight
    PaletteColor{QPalette::Active, QPalette::Shadow},           // 21 3-D dark shadow
    PaletteColor{QPalette::Active, QPalette::Midlight},         // 22 3-D light
    PaletteColor{QPalette::Active, QPalette::ToolTipText},      // 23 tooltip text
    PaletteColor{QPalette::Active, QPalette::ToolTipBase},      // 24 tooltip background
    std::nullopt,                                               // 25
    PaletteColor{QPalette::Active, QPalette::Link},             // 26 hot-tracked item
    PaletteColor{QPalette::Active, QPalette::Highlight},        // 27 active caption gradient
    PaletteColor{QPalette::Inactive, QPalette::Mid},            // 28 inactive caption gradient
    PaletteColor{QPalette::Active, QPalette::Highlight},        // 29 highlighted menu item
    PaletteColor{QPalette::Active, QPalette::Window},           // 30 menu bar
}};

}  // namespace

QColor ColorFromValue(std::int32_t value, const QPalette& palette) {
    if (const std::optional<int> number = SystemColorNumber(value)) {
        const std::optional<PaletteColor>& system =
            kSystemColors.at(static_cast<std::size_t>(*number));
        if (system) {
            return palette.color(system->group, system->role);
        }
    }
    const RgbColor plain = PlainColor(value);
    return {plain.red, plain.green, plain.blue};
}

}  // namespace tavolix
