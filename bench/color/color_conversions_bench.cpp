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

// The start colour as the window writes it, and the same number as the standard readers take
// it: hexadecimal digits without the marker, and decimal.
constexpr std::string_view kLiteral = "$00808080";
constexpr std::string_view kLiteralDigits = "00808080";
constexpr std::string_view kDecimal = "8421504";

void ParseNumber(benchmark::State& state, std::string_view text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(tavolix::ParseNumber(text));
    }
}

void Strtol(benchmark::State& state, std::string_view digits, int base) {
    const std::string text(digits);  // strtol needs the terminating zero
    for (auto _ : state) {
        const char* begin = text.c_str();
        benchmark::DoNotOptimize(begin);
        benchmark::DoNotOptimize(std::strtol(begin, nullptr, base));
    }
}

void FromChars(benchmark::State& state, std::string_view text, int base) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(text);
        std::int32_t value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value, base);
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

BENCHMARK_CAPTURE(ParseNumber, Literal, kLiteral);
BENCHMARK_CAPTURE(Strtol, Literal, kLiteralDigits, 16);
BENCHMARK_CAPTURE(FromChars, Literal, kLiteralDigits, 16);
BENCHMARK_CAPTURE(ParseNumber, Decimal, kDecimal);
BENCHMARK_CAPTURE(Strtol, Decimal, kDecimal, 10);
BENCHMARK_CAPTURE(FromChars, Decimal, kDecimal, 10);
BENCHMARK(ComposeColorLiteral);
BENCHMARK(SnprintfColorLiteral);

BENCHMARK_MAIN();
