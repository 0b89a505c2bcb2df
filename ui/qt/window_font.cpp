#include "ui/qt/window_font.h"

#include <QStringList>

#include "ui/core/form1_layout.h"
#include "ui/qt/qt_text.h"

namespace tavolix {

QFont WindowFont() {
    QFont font;
    font.setFamilies({ToQString(kFontFamily), QStringLiteral("PT Sans"),
                      QStringLiteral("Liberation Sans Narrow")});
    font.setStyleHint(QFont::SansSerif);
    // By pixel height, like every other size of the window, scaled with the display.
    font.setPixelSize(kFontPixelHeight);
    return font;
}

}  // namespace tavolix
