#include "soak_settings.h"

#include <random>
#include <stdexcept>
#include <string_view>

#include "support/soak_arguments.h"

namespace tavolix::win32::soak {
using tavolix::testing::Environment;
using tavolix::testing::WholeNumber;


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
