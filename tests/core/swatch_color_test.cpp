#include "ui/core/swatch_color.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace tavolix {
namespace {

struct SwatchCase {
    std::int32_t value;
    std::optional<int> systemColor;
    RgbColor plain;
};

TEST(SwatchColorTest, TopBitNamesASystemColourOtherwiseTheLowBytesPaint) {
    const SwatchCase cases[] = {
        {0x000000FF, std::nullopt, {255, 0, 0}},
        {0x00FF0000, std::nullopt, {0, 0, 255}},
        {0, std::nullopt, {0, 0, 0}},
        {0x12345678, std::nullopt, {0x78, 0x56, 0x34}},
        {0x0100000F, std::nullopt, {15, 0, 0}},  // a flag byte without the top bit
        {static_cast<std::int32_t>(0x8000000F), 15, {0, 0, 0}},
        {static_cast<std::int32_t>(0x80000000), 0, {0, 0, 0}},
        {static_cast<std::int32_t>(0xFF12341E), 30, {0, 0, 0}},
        {static_cast<std::int32_t>(0x80000019), std::nullopt, {0, 0, 0}},
        {static_cast<std::int32_t>(0x8000001F), std::nullopt, {0, 0, 0}},
        {-1, std::nullopt, {0, 0, 0}},
    };
    for (const SwatchCase& c : cases) {
        EXPECT_EQ(SystemColorNumber(c.value), c.systemColor) << std::hex << c.value;
        if (!c.systemColor) {
            EXPECT_EQ(PlainColor(c.value), c.plain) << std::hex << c.value;
        }
    }
}

}  // namespace
}  // namespace tavolix
