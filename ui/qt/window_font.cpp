#include "ui/qt/window_font.h"

#include <algorithm>

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>

#include "ui/core/form1_layout.h"
#include "ui/qt/qt_text.h"

namespace tavolix {
namespace {

// Between a button's icon and its caption, as Qt's styles draw them.
constexpr int kIconGap = 4;

// How many times over the caption fills the room its control leaves it: above 1, it is cut off.
double CaptionFill(const QWidget& control, const QFontMetrics& metrics) {
    int needed = 0;
    int room = 0;
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        needed = metrics.horizontalAdvance(label->text());
        room = label->contentsRect().width();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        needed = metrics.horizontalAdvance(button->text());
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        const bool isCheckBox = qobject_cast<const QCheckBox*>(button) != nullptr;
        room = button->style()
                   ->subElementRect(
                       isCheckBox ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents,
                       &option, button)
                   .width();
        if (!button->icon().isNull()) {
            needed += button->iconSize().width() + kIconGap;
        }
    }
    if (needed == 0) {
        return 0.0;
    }
    return room > 0 ? static_cast<double>(needed) / room : 2.0;
}

double WorstFill(const QFont& font, std::span<const QWidget* const> controls) {
    const QFontMetrics metrics(font);
    double worst = 0.0;
    for (const QWidget* control : controls) {
        worst = std::max(worst, CaptionFill(*control, metrics));
    }
    return worst;
}

}  // namespace

QFont WindowFont() {
    QFont font;
    font.setFamilies({ToQString(kFontFamily), QStringLiteral("PT Sans"),
                      QStringLiteral("Liberation Sans Narrow")});
    font.setStyleHint(QFont::SansSerif);
    // By pixel height, like every other size of the window, scaled with the display.
    font.setPixelSize(kFontPixelHeight);
    return font;
}

QFont FontFittingCaptions(QFont font, std::span<const QWidget* const> controls) {
    const int smallest = font.pixelSize() * 2 / 3;
    double worst = WorstFill(font, controls);
    // Widths shrink about in proportion to the height: the first step goes by that, so that
    // the font is matched again once or twice at most.
    while (worst > 1.0 && font.pixelSize() > smallest) {
        const int pixels = font.pixelSize();
        font.setPixelSize(
            std::max(smallest, std::min(pixels - 1, static_cast<int>(pixels / worst))));
        worst = WorstFill(font, controls);
    }
    return font;
}

}  // namespace tavolix
