// The whole grid command for the largest grid (cell size 35, 12 cells: 433 x 433), drawing plus
// saving beside the program, against its floor: a ready buffer of the same bytes put at the same
// path by hand, crash-safe as the command is, in the fewest calls that keep that (an unnamed
// file written and synced, named, renamed over the image, the folder synced). Beside both, the
// ready buffer written in place with one sync, which a crash midway would lose.

#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "field/bitmap_encoding.h"
#include "field/field_grid.h"
#include "field/field_image_file.h"

namespace {

constexpr int kLargestCellSize = 35;
constexpr int kLargestCellsPerSide = 12;

void GridCommand(benchmark::State& state) {
    const std::string path = tavolix::FieldImagePath();
    for (auto _ : state) {
        const tavolix::FieldImage image =
            tavolix::DrawFieldGrid(kLargestCellSize, kLargestCellsPerSide);
        tavolix::SaveBitmapFile(image, path);
    }
}
BENCHMARK(GridCommand)->Unit(benchmark::kMicrosecond);

void WriteReadyBuffer(benchmark::State& state) {
    const std::string path = tavolix::FieldImagePath();
    const std::vector<std::uint8_t> bytes =
        tavolix::EncodeBitmap(tavolix::DrawFieldGrid(kLargestCellSize, kLargestCellsPerSide));
    state.counters["bytes"] = static_cast<double>(bytes.size());
    for (auto _ : state) {
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) {
            state.SkipWithError("cannot open the image path");
            break;
        }
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        const bool synced = fsync(fd) == 0;
        if (close(fd) != 0 || !synced || written != static_cast<ssize_t>(bytes.size())) {
            state.SkipWithError("cannot write the image path");
            break;
        }
    }
}
BENCHMARK(WriteReadyBuffer)->Unit(benchmark::kMicrosecond);

// The command's promise kept by hand, with nothing the command must also do for files that are
// not a plain image of the user's own (no look at what is there, no access passed on): the floor
// for the same promise.
void ReplaceReadyBuffer(benchmark::State& state) {
    const std::filesystem::path path = tavolix::FieldImagePath();
    const std::string folder = path.parent_path().string();
    std::string hiddenName = path.filename().string();
    hiddenName.insert(0, 1, '.');
    hiddenName += ".floor";
    const std::string hidden = (path.parent_path() / hiddenName).string();
    const std::vector<std::uint8_t> bytes =
        tavolix::EncodeBitmap(tavolix::DrawFieldGrid(kLargestCellSize, kLargestCellsPerSide));
    state.counters["bytes"] = static_cast<double>(bytes.size());
    for (auto _ : state) {
        const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
        if (fd < 0) {
            state.SkipWithError("cannot make an unnamed file beside the image");
            break;
        }
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        const bool written =
            write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
            fsync(fd) == 0;
        const bool named = written && linkat(AT_FDCWD, self.c_str(), AT_FDCWD, hidden.c_str(),
                                             AT_SYMLINK_FOLLOW) == 0;
        const bool replaced = named && rename(hidden.c_str(), path.c_str()) == 0;
        const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool synced = folderFd >= 0 && fsync(folderFd) == 0;
        if (folderFd >= 0) {
            close(folderFd);
        }
        if (close(fd) != 0 || !replaced || !synced) {
            unlink(hidden.c_str());
            state.SkipWithError("cannot replace the image");
            break;
        }
    }
}
BENCHMARK(ReplaceReadyBuffer)->Unit(benchmark::kMicrosecond);

// The parts of the command apart from the write, to see where its time goes.
void DrawOnly(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(tavolix::DrawFieldGrid(kLargestCellSize, kLargestCellsPerSide));
    }
}
BENCHMARK(DrawOnly)->Unit(benchmark::kMicrosecond);

void DrawAndEncode(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            tavolix::EncodeBitmap(tavolix::DrawFieldGrid(kLargestCellSize, kLargestCellsPerSide)));
    }
}
BENCHMARK(DrawAndEncode)->Unit(benchmark::kMicrosecond);

// Prints the table as usual and keeps each benchmark's real time per iteration: the median where
// the runs are repeated, else the one run.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    RatioReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.error_occurred) {
                continue;
            }
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate ? run.aggregate_name == "median"
                                                  : !medians_.contains(name)) {
                times_[name] = run.GetAdjustedRealTime();
            }
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians_[name] = true;
            }
        }
    }

    void PrintRatio(const char* label, const std::string& of, const std::string& to,
                    const char* goal) const {
        const auto time = times_.find(of);
        const auto base = times_.find(to);
        if (time == times_.end() || base == times_.end() || base->second <= 0) {
            return;
        }
        std::printf("%-40s %8.3fx%s\n", label, time->second / base->second, goal);
    }

  private:
    std::map<std::string, double> times_;
    std::map<std::string, bool> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;  // plain, as the library prints where the output is no terminal
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.PrintRatio("GridCommand / ReplaceReadyBuffer", "GridCommand", "ReplaceReadyBuffer",
                        "   (goal: at most 1.05x)");
    reporter.PrintRatio("GridCommand / WriteReadyBuffer", "GridCommand", "WriteReadyBuffer",
                        "   (in place, not crash-safe)");
    return 0;
}
