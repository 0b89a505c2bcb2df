// The whole grid command for the largest grid (cell size 35, 12 cells: 433 x 433), drawing plus
// saving beside the program, against the floor of writing a ready buffer of the same byte count
// to the same path and syncing it to disk, as the save does.

#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdint>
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

}  // namespace

BENCHMARK_MAIN();
