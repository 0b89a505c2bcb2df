// ParseNumber and ComposeColorLiteral beside the standard library doing the same work.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "color/color_conversions.h"

namespace {

constexpr std::string_view kLiteral = "$00808080";
constexpr std::string_view kLiteralDigits = "00808080";  // the same number without the marker
constexpr std::string_view kDecimal = "8421504";

void ParseNumberLiteral(benchmark::State& state) {
    for (auto _ : state) {
        std::string_view text = kLiteral;
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(tavolix::ParseNumber(text));
    }
}

void StrtolLiteral(benchmark::State& state) {
    const std::string text(kLiteralDigits);
    for (auto _ : state) {
        const char* begin = text.c_str();
        benchmark::DoNotOptimize(begin);
        benchmark::DoNotOptimize(std::strtol(begin, nullptr, 16));
    }
}

void FromCharsLiteral(benchmark::State& state) {
    for (auto _ : state) {
        std::string_view text = kLiteralDigits;
        benchmark::DoNotOptimize(text);
        std::int32_t value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value, 16);
        benchmark::DoNotOptimize(value);
    }
}

void ParseNumberDecimal(benchmark::State& state) {
    for (auto _ : state) {
        std::string_view text = kDecimal;
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(tavolix::ParseNumber(text));
    }
}

void StrtolDecimal(benchmark::State& state) {
    const std::string text(kDecimal);
    for (auto _ : state) {
        const char* begin = text.c_str();
        benchmark::DoNotOptimize(begin);
        benchmark::DoNotOptimize(std::strtol(begin, nullptr, 10));
    }
}

void FromCharsDecimal(benchmark::State& state) {
    for (auto _ : state) {
        std::string_view text = kDecimal;
        benchmark::DoNotOptimize(text);
        std::int32_t value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        benchmark::DoNotOptimize(value);
    }
}

void ComposeColorLiteral(benchmark::State& state) {
    int blue = 128, green = 64, red = 255;
    for (auto _ : state) {
        benchmark::DoNotOptimize(blue);
        benchmark::DoNotOptimize(green);
        benchmark::DoNotOptimize(red);
        benchmark::DoNotOptimize(tavolix::ComposeColorLiteral(blue, green, red));
    }
}

// The same text through printf-style formatting, into a std::string as the caller needs it.
void SnprintfColorLiteral(benchmark::State& state) {
    int blue = 128, green = 64, red = 255;
    for (auto _ : state) {
        benchmark::DoNotOptimize(blue);
        benchmark::DoNotOptimize(green);
        benchmark::DoNotOptimize(red);
        char buffer[16];
        const int length =
            std::snprintf(buffer, sizeof buffer, "$00%02X%02X%02X", static_cast<unsigned>(blue),
                          static_cast<unsigned>(green), static_cast<unsigned>(red));
        benchmark::DoNotOptimize(std::string(buffer, static_cast<std::size_t>(length)));
    }
}

}  // namespace

BENCHMARK(ParseNumberLiteral);
BENCHMARK(StrtolLiteral);
BENCHMARK(FromCharsLiteral);
BENCHMARK(ParseNumberDecimal);
BENCHMARK(StrtolDecimal);
BENCHMARK(FromCharsDecimal);
BENCHMARK(ComposeColorLiteral);
BENCHMARK(SnprintfColorLiteral);

BENCHMARK_MAIN();
