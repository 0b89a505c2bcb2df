#pragma once

// The window's tooltips, which screen readers also read out as descriptions. UTF-8.

#include <string>
#include <string_view>

#include "ui/core/form1_layout.h"
#include "ui/core/swatch_color.h"

namespace tavolix {

// Edit1: the byte order of the colour literal, set against the web notation; that a web colour
// pasted becomes a literal; and the key to the swatch's menu of copies (color_copy.h), which a
// keyboard user finds nowhere else.
inline constexpr std::string_view kColorLiteralDescription =
    "Литерал цвета $00BBGGRR: синий (BB), зелёный (GG), красный (RR).\n"
    "В веб-записи #RRGGBB те же пары идут в обратном порядке.\n"
    "Вставленный цвет #RRGGBB, #RGB или rgb(R, G, B) становится литералом.\n"
    "Ctrl+Shift+C открывает меню образца: «Копировать как $00BBGGRR», "
    "«Копировать как #RRGGBB».";

// Edit2.
inline constexpr std::string_view kDecimalValueDescription =
    "То же значение цвета десятичным числом.";

// Shape1: the colour painted, in web notation with upper-case digits ("... #FF8000").
[[nodiscard]] std::string SwatchDescription(RgbColor painted);

// BitBtn1: where the grid command writes its image. The path stands on a line of its own, since
// only a tooltip's first line can turn it into rich text, and readably (ReadableText).
[[nodiscard]] std::string GridButtonDescription(std::string_view imagePath);

// The text a tooltip of the layout table shows; empty for none and for the swatch's, which
// follows the colour painted (SwatchDescription). The grid button's names the image's path and
// throws when that cannot be found.
[[nodiscard]] std::string TooltipDescription(Tooltip tooltip);

}  // namespace tavolix
