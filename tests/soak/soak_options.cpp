/*
 * Settles a soak run's seed and action count from the environment and the command line, and
 * formats them back into arguments that repeat the run.
 */
#include "soak_options.h"

#include <optional>
#include <random>
#include <stdexcept>
#include <string_view>

#include "support/soak_arguments.h"

namespace tavolix::testing {

SoakOptions TakeSoakOptions(int& argc, char** argv) {
    std::optional<std::string_view> seed = Environment("TAVOLIX_SOAK_SEED");
    std::optional<std::string_view> actions = Environment("TAVOLIX_SOAK_ACTIONS");

    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // An option standing last, without a value, is not taken and stays in argv.
        if ((argument == "--seed" || argument == "--actions") && i + 1 < argc) {
            (argument == "--seed" ? seed : actions) = std::string_view(argv[++i]);
        } else {
            // Compacting in place works because kept never runs ahead of i.
            argv[kept++] = argv[i];
        }
    }
    argc = kept;

    SoakOptions options{};
    // Parsed only now, so an environment value that the command line overrides is never checked.
    if (seed.has_value()) {
        options.seed = WholeNumber<std::uint64_t>("--seed", *seed);
    } else {
        std::random_device device;
        options.seed = (std::uint64_t{device()} << 32) | device();
    }
    options.actions =
        actions.has_value() ? WholeNumber<int>("--actions", *actions) : kDefaultSoakActions;
    return options;
}

std::string RepeatCommand(const SoakOptions& options) {
    return "--seed " + std::to_string(options.seed) + " --actions " +
           std::to_string(options.actions);
}

}  // namespace tavolix::testing
