#pragma once

#include <QFont>

namespace tavolix {

// An 8-point sans serif of narrow metrics: the window was laid out for "MS Sans Serif", and the
// fallbacks carry full Cyrillic at widths that keep every caption inside its control.
QFont WindowFont();

}  // namespace tavolix
