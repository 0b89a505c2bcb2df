#include "soak_options.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <random>
#include <stdexcept>
#include <string_view>

namespace tavolix::testing {
namespace {

template <typename Number>
Number ReadOption(std::string_view name, std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < Number{0}) {
        throw std::invalid_argument(std::string(name) + " needs a whole number, not \"" +
                                    std::string(text) + "\"");
    }
    return value;
}

std::optional<std::string_view> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string_view(value);
}

}  // namespace

SoakOptions TakeSoakOptions(int& argc, char** argv) {
    std::optional<std::string_view> seed = Environment("TAVOLIX_SOAK_SEED");
    std::optional<std::string_view> actions = Environment("TAVOLIX_SOAK_ACTIONS");

    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if ((argument == "--seed" || argument == "--actions") && i + 1 < argc) {
            (argument == "--seed" ? seed : actions) = std::string_view(argv[++i]);
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;

    SoakOptions options{};
    if (seed.has_value()) {
        options.seed = ReadOption<std::uint64_t>("--seed", *seed);
    } else {
        std::random_device device;
        options.seed = (std::uint64_t{device()} << 32) | device();
    }
    options.actions =
        actions.has_value() ? ReadOption<int>("--actions", *actions) : kDefaultSoakActions;
    return options;
}

std::string RepeatCommand(const SoakOptions& options) {
    return "--seed " + std::to_string(options.seed) + " --actions " +
           std::to_string(options.actions);
}

}  // namespace tavolix::testing
