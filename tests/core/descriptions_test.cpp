/*
 * Checks the sentence that describes the swatch's colour. Each row gives a painted colour and the
 * full text expected for it.
 */
#include "ui/core/descriptions.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tavolix {
namespace {

struct SwatchTextCase {
    RgbColor painted;
    std::string_view text;
};

TEST(DescriptionsTest, SwatchNamesThePaintedColourRedFirstInUpperCaseHex) {
    const SwatchTextCase cases[] = {
        {{128, 128, 128}, "Цвет образца в веб-записи: #808080"},
        {{255, 128, 0}, "Цвет образца в веб-записи: #FF8000"},
        {{0, 0, 255}, "Цвет образца в веб-записи: #0000FF"},
        {{0x0C, 0xAB, 0x01}, "Цвет образца в веб-записи: #0CAB01"},
        {{0, 0, 0}, "Цвет образца в веб-записи: #000000"},
        {{255, 255, 255}, "Цвет образца в веб-записи: #FFFFFF"},
    };
    for (const SwatchTextCase& c : cases) {
        EXPECT_EQ(SwatchDescription(c.painted), c.text)
            << c.painted.red << ',' << c.painted.green << ',' << c.painted.blue;
    }
}

}  // namespace
}  // namespace tavolix
