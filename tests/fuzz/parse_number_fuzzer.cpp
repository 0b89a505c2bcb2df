// Holds ParseNumber to properties an independent reading can check: it must survive any bytes,
// agree with std::from_chars on plain decimal text, and read back what the formatters write.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "color/color_conversions.h"

namespace {

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// An optional '-' followed by at least one decimal digit, nothing else.
bool IsPlainDecimal(std::string_view text) {
    if (!text.empty() && text.front() == '-') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::int32_t parsed = tavolix::ParseNumber(text);

    if (IsPlainDecimal(text)) {
        std::int32_t expected = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
        if (error == std::errc{} && end == text.data() + text.size()) {
            Check(parsed == expected);
        }
    }

    if (size >= sizeof(std::int32_t)) {
        std::int32_t drawn = 0;
        std::memcpy(&drawn, data, sizeof drawn);
        Check(tavolix::ParseNumber(tavolix::FormatDecimal(drawn)) == drawn);
        Check(tavolix::ParseNumber("$" + tavolix::FormatHex(drawn, 8)) == drawn);
    }
    return 0;
}
