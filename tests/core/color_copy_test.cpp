#include "ui/core/color_copy.h"

#include <gtest/gtest.h>

#include <string_view>

#include "ui/core/descriptions.h"

namespace tavolix {
namespace {

struct ShownCase {
    RgbColor shown;
    std::string_view literal;
    std::string_view web;
};

TEST(ColorCopyTest, AShownColourInBothNotationsUpperCase) {
    const ShownCase cases[] = {
        {{255, 128, 0}, "$000080FF", "#FF8000"},   {{0, 0, 255}, "$00FF0000", "#0000FF"},
        {{255, 0, 0}, "$000000FF", "#FF0000"},     {{0x0C, 0xAB, 0x01}, "$0001AB0C", "#0CAB01"},
        {{128, 128, 128}, "$00808080", "#808080"}, {{0, 0, 0}, "$00000000", "#000000"},
        {{255, 255, 255}, "$00FFFFFF", "#FFFFFF"},
    };
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(c.web);
        const ShownColorTexts texts = TextsOfShownColor(c.shown);
        EXPECT_EQ(texts.literal, c.literal);
        EXPECT_EQ(texts.web, c.web);
        EXPECT_EQ(CopiedText(ColorNotation::kLiteral, c.shown), c.literal);
        EXPECT_EQ(CopiedText(ColorNotation::kWeb, c.shown), c.web);
        // The swatch's tooltip names the same web text.
        EXPECT_EQ(SwatchDescription(c.shown), "Цвет образца в веб-записи: " + std::string(c.web));
    }
}

// Written out, not taken from the table, so that a slip in the table shows in both editions.
TEST(ColorCopyTest, TheMenuOffersTheLiteralThenTheWebNotation) {
    ASSERT_EQ(kColorCopyMenu.size(), 2u);
    EXPECT_EQ(kColorCopyMenu[0].caption, "Копировать как $00BBGGRR");
    EXPECT_EQ(kColorCopyMenu[0].notation, ColorNotation::kLiteral);
    EXPECT_EQ(kColorCopyMenu[1].caption, "Копировать как #RRGGBB");
    EXPECT_EQ(kColorCopyMenu[1].notation, ColorNotation::kWeb);
}

// The keyboard's way to the menu is told where a keyboard user meets it: the literal box.
TEST(ColorCopyTest, TheLiteralBoxsTooltipNamesThePasteAndTheKeyToTheMenu) {
    const std::string_view tooltip = kColorLiteralDescription;
    EXPECT_NE(tooltip.find("Ctrl+Shift+" + std::string(1, kColorCopyMenuKey)), std::string::npos);
    for (const ColorCopyEntry& entry : kColorCopyMenu) {
        EXPECT_NE(tooltip.find(entry.caption), std::string::npos) << entry.caption;
    }
    for (const std::string_view form : {"#RRGGBB", "#RGB", "rgb(R, G, B)"}) {
        EXPECT_NE(tooltip.find(form), std::string::npos) << form;
    }
}

}  // namespace
}  // namespace tavolix
