#include "soak_settings.h"

#include <charconv>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string_view>

namespace tavolix::win32::soak {
namespace {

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

std::optional<std::string_view> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string_view(value);
}

}  // namespace

SoakSettings ReadSoakSettings(int argc, char** argv) {
    std::optional<std::string_view> seed = Environment("TAVOLIX_SOAK_SEED");
    std::optional<std::string_view> actions = Environment("TAVOLIX_SOAK_ACTIONS");
    std::optional<std::string_view> seconds = Environment("TAVOLIX_SOAK_SECONDS");
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        std::optional<std::string_view>* target = argument == "--seed"      ? &seed
                                                  : argument == "--actions" ? &actions
                                                  : argument == "--seconds" ? &seconds
                                                                            : nullptr;
        if (target == nullptr || i + 1 == argc) {
            throw std::invalid_argument("unknown argument \"" + std::string(argument) +
                                        "\" (takes --seed N, --actions N, --seconds N)");
        }
        *target = argv[++i];
    }

    SoakSettings settings;
    if (seed.has_value()) {
        settings.seed = WholeNumber<std::uint64_t>("the seed", *seed);
    } else {
        std::random_device device;
        settings.seed = (std::uint64_t{device()} << 32) | device();
    }
    if (actions.has_value()) {
        settings.actions = WholeNumber<long long>("the number of actions", *actions);
    }
    if (seconds.has_value()) {
        settings.seconds = WholeNumber<long long>("the number of seconds", *seconds);
    } else if (!settings.actions.has_value()) {
        settings.seconds = kDefaultSoakSeconds;
    }
    return settings;
}

std::string RepeatHint(std::uint64_t seed, long long actions) {
    return "TAVOLIX_SOAK_SEED=" + std::to_string(seed) +
           " TAVOLIX_SOAK_ACTIONS=" + std::to_string(actions);
}

}  // namespace tavolix::win32::soak
