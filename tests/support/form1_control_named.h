#pragma once

// Tests name the window's controls at run time, in their tables of cases.

#include <optional>
#include <string_view>

#include "ui/core/form1_layout.h"

namespace tavolix::testing {

// The control of that name; none for a name the window lacks.
[[nodiscard]] constexpr std::optional<Form1Control> Form1ControlNamed(std::string_view name) {
    const std::optional<std::size_t> place = Form1PlaceNamed(name);
    if (!place.has_value()) {
        return std::nullopt;
    }
    return static_cast<Form1Control>(*place);
}

}  // namespace tavolix::testing
