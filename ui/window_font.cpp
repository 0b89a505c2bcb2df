#include "ui/window_font.h"

#include <QStringList>

namespace tavolix {

QFont WindowFont() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("PT Sans"),
                      QStringLiteral("Liberation Sans Narrow")});
    font.setStyleHint(QFont::SansSerif);
    // By pixel height, like every other size of the window: 11 pixels at scale 1, scaled with
    // the display.
    font.setPixelSize(11);
    return font;
}

}  // namespace tavolix
