#pragma once

#include <cstdint>
#include <string>

namespace tavolix::testing {

// What a soak run does: the generator's seed and how many actions it sends.
struct SoakOptions {
    std::uint64_t seed;
    int actions;
};

inline constexpr int kDefaultSoakActions = 20000;

// The run's options, in order of precedence: "--seed N" and "--actions N" on the command line,
// the environment variables TAVOLIX_SOAK_SEED and TAVOLIX_SOAK_ACTIONS, a fresh random seed and
// kDefaultSoakActions. The options found are removed from argv, so that QtTest never sees them.
// Throws std::invalid_argument, naming the option, for a value that is not a number.
SoakOptions TakeSoakOptions(int& argc, char** argv);

// The command line that repeats a run, for failure messages.
std::string RepeatCommand(const SoakOptions& options);

}  // namespace tavolix::testing
