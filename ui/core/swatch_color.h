#pragma once

// How the swatch reads a colour value ($FFBBGGRR, red in the low byte).

#include <cstdint>
#include <optional>

namespace tavolix {

struct RgbColor {
    int red;
    int green;
    int blue;

    friend bool operator==(const RgbColor&, const RgbColor&) = default;
};

// Number of the system colours a value may name; 25 is unused among them.
inline constexpr int kSystemColorCount = 31;

// A value with the top bit set names a system colour by its low byte (5 is a window's
// background, 15 a button's face, ...): that number, when a system colour has it.
[[nodiscard]] std::optional<int> SystemColorNumber(std::int32_t value);

// The colour painted for a value that names no system colour: the low three bytes for a plain
// value (any other flag byte dropped), black for a top-bit value whose number no system colour
// has.
[[nodiscard]] RgbColor PlainColor(std::int32_t value);

}  // namespace tavolix
