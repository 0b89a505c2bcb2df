#pragma once

// What the soak runs of both editions read their settings from: whole numbers given on the
// command line or in the environment.

#include <charconv>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tavolix::testing {

// The setting `name`'s value; throws std::invalid_argument for text that is not a whole number.
template <typename Number>
Number WholeNumber(std::string_view name, std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < Number{0}) {
        throw std::invalid_argument(std::string(name) + " needs a whole number, not \"" +
                                    std::string(text) + "\"");
    }
    return value;
}

// An environment variable's value; none when it is unset or empty.
inline std::optional<std::string_view> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string_view(value);
}

}  // namespace tavolix::testing
