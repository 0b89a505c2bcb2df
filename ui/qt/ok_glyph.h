#pragma once

#include <QIcon>

namespace tavolix {

// The grid button's OK glyph (ui/core/ok_glyph.h), painted rather than looked up in the icon
// theme, whose first lookup scans the theme folders and slowed start-up by several milliseconds.
QIcon OkGlyph();

}  // namespace tavolix
