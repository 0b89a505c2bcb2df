#pragma once

#include <QFont>

namespace tavolix {

// A sans serif 11 pixels high, of narrow metrics: the window was laid out for "MS Sans Serif",
// and the fallbacks carry full Cyrillic at widths that keep every caption inside its control.
[[nodiscard]] QFont WindowFont();

}  // namespace tavolix
