#pragma once

#include <QIcon>

namespace tavolix {

// The OK button's picture: a green check mark, painted here rather than looked up in the icon
// theme, whose first lookup scans the theme folders and slowed start-up by several milliseconds.
QIcon OkGlyph();

}  // namespace tavolix
