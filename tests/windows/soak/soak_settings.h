#pragma once

// How long a soak of the Windows window runs and from which seed.

#include <cstdint>
#include <optional>
#include <string>

namespace tavolix::win32::soak {

inline constexpr int kDefaultSoakSeconds = 60;

struct SoakSettings {
    std::uint64_t seed = 0;
    // The run ends after this many actions or seconds, whichever comes first; without either,
    // after kDefaultSoakSeconds. A run given only a number of actions has no time limit, so
    // that it repeats a failed run exactly.
    std::optional<long long> actions;
    std::optional<long long> seconds;
};

// "--seed N", "--actions N" and "--seconds N" on the command line, else the environment's
// TAVOLIX_SOAK_SEED, TAVOLIX_SOAK_ACTIONS and TAVOLIX_SOAK_SECONDS, else a fresh random seed.
// Throws std::invalid_argument for an unknown argument or a value that is not a whole number.
SoakSettings ReadSoakSettings(int argc, char** argv);

// The settings that repeat a run up to and including its action `actions`.
std::string RepeatHint(std::uint64_t seed, long long actions);

}  // namespace tavolix::win32::soak
