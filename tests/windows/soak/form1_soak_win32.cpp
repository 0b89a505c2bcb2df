// A long run of random use of tavolix.exe under Wine, by real keys and clicks from this second
// program: after every action the whole window is checked against what the action must have
// left, and after every batch the program's memory is taken. The run prints its seed; a
// failure prints the settings that repeat it.

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "form1_soak_driver.h"
#include "program_under_test.h"
#include "soak_settings.h"
#include "support/temp_dir.h"
#include "user_input.h"

namespace tavolix::win32::soak {
namespace {

constexpr long long kBatch = 100;
// Memory is first taken after this many batches, once every kind of action has run a few
// times; by the end it may have grown by the larger of these.
constexpr long long kWarmUpBatches = 2;
constexpr std::size_t kMemoryGrowthBytes = 16u << 20;
constexpr double kMemoryGrowthRatio = 1.5;

double Mebibytes(std::size_t bytes) {
    return static_cast<double>(bytes) / (1 << 20);
}

int Fail(const SoakSettings& settings, long long action, const std::string& problem,
         const std::string& recent) {
    std::printf("FAIL: seed %llu, action %lld: %s\n  latest actions:%s\n  repeat with: %s\n",
                static_cast<unsigned long long>(settings.seed), action, problem.c_str(),
                recent.c_str(), RepeatHint(settings.seed, action).c_str());
    return 1;
}

int Run(const SoakSettings& settings) {
    const testing::TempDir folder;
    const std::filesystem::path program = folder.Path() / L"tavolix.exe";
    std::filesystem::copy_file(TAVOLIX_PROGRAM, program);
    ProgramUnderTest tavolix(program, L"Tavolix");
    // Between the two tools, where no control lies.
    constexpr POINT kRestingPoint{176, 60};
    UserInput input(tavolix.Window(), kRestingPoint);
    Form1SoakDriver driver(tavolix, input, folder.Path(), settings.seed);

    if (const std::string problem = driver.CheckStart(); !problem.empty()) {
        return Fail(settings, 0, problem, driver.RecentActions());
    }
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    std::size_t warmMemory = 0;
    std::size_t memory = 0;
    long long action = 0;
    while (!(settings.actions.has_value() && action >= *settings.actions) &&
           !(settings.seconds.has_value() && elapsed() >= static_cast<double>(*settings.seconds))) {
        ++action;
        std::string problem;
        try {
            problem = driver.Step();
        } catch (const std::exception& error) {
            problem = error.what();
        }
        if (!problem.empty()) {
            return Fail(settings, action, problem, driver.RecentActions());
        }
        if (action % kBatch == 0) {
            memory = tavolix.ResidentBytes();
            if (action == kBatch * kWarmUpBatches) {
                warmMemory = memory;
            }
            if (action % (10 * kBatch) == 0) {
                std::printf("soak: %lld actions in %.0f s, memory %.1f MiB\n", action, elapsed(),
                            Mebibytes(memory));
                std::fflush(stdout);
            }
        }
    }
    const double seconds = elapsed();
    memory = tavolix.ResidentBytes();
    std::printf(
        "soak: %lld actions in %.1f s (%.0f a minute), %d grid images, %d failed saves "
        "on purpose, %d clicks and %d chords given again\n",
        action, seconds, seconds > 0 ? static_cast<double>(action) * 60 / seconds : 0.0,
        driver.GridImages(), driver.FailedSaves(), driver.ClicksRepeated(),
        driver.ChordsRepeated());
    if (warmMemory != 0) {
        std::printf("soak: memory %.1f MiB after %lld actions, %.1f MiB at the end\n",
                    Mebibytes(warmMemory), kBatch * kWarmUpBatches, Mebibytes(memory));
        const std::size_t allowed = std::max(
            warmMemory + kMemoryGrowthBytes,
            static_cast<std::size_t>(static_cast<double>(warmMemory) * kMemoryGrowthRatio));
        if (memory > allowed) {
            return Fail(settings, action,
                        "memory grew from " + std::to_string(warmMemory) + " to " +
                            std::to_string(memory) + " bytes",
                        driver.RecentActions());
        }
    } else {
        std::printf("soak: too short a run to compare memory\n");
    }
    if (const std::optional<DWORD> code = tavolix.Close(); code != DWORD{0}) {
        return Fail(settings, action,
                    code.has_value()
                        ? "the program ended with exit code " + std::to_string(*code)
                        : std::string("the program did not end when its window closed"),
                    driver.RecentActions());
    }
    std::printf("PASS\n");
    return 0;
}

}  // namespace
}  // namespace tavolix::win32::soak

int main(int argc, char* argv[]) {
    using namespace tavolix::win32::soak;
    SoakSettings settings;
    try {
        settings = ReadSoakSettings(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "form1_soak_win32: %s\n", error.what());
        return 2;
    }
    std::printf("soak: seed %llu, %s (repeat with: TAVOLIX_SOAK_SEED=%llu)\n",
                static_cast<unsigned long long>(settings.seed),
                settings.seconds.has_value()
                    ? (std::to_string(*settings.seconds) + " s").c_str()
                    : (std::to_string(*settings.actions) + " actions").c_str(),
                static_cast<unsigned long long>(settings.seed));
    std::fflush(stdout);
    try {
        return Run(settings);
    } catch (const std::exception& error) {
        std::printf("FAIL: seed %llu: %s\n", static_cast<unsigned long long>(settings.seed),
                    error.what());
        return 1;
    }
}
