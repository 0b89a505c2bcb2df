#include "ui/core/readable_text.h"

#include <cstddef>

namespace tavolix {

namespace {

bool InRange(unsigned char byte, unsigned char low, unsigned char high) {
    return byte >= low && byte <= high;
}

// The length of the well-formed UTF-8 sequence at the text's start, 0 if there is none: the
// Unicode standard's table of well-formed byte sequences, which leaves out overlong forms,
// surrogates and what lies beyond U+10FFFF.
std::size_t SequenceLength(std::string_view text) {
    // Past the text's end, a byte no sequence holds.
    const auto byte = [&text](std::size_t index) -> unsigned char {
        if (index >= text.size()) {
            return 0;
        }
        return static_cast<unsigned char>(text[index]);
    };
    const unsigned char lead = byte(0);
    if (lead <= 0x7F) {
        return 1;
    }
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    std::size_t length = 0;
    if (InRange(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        length = 3;
        secondLow = lead == 0xE0 ? 0xA0 : 0x80;
        secondHigh = lead == 0xED ? 0x9F : 0xBF;
    } else if (InRange(lead, 0xF0, 0xF4)) {
        length = 4;
        secondLow = lead == 0xF0 ? 0x90 : 0x80;
        secondHigh = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (!InRange(byte(1), secondLow, secondHigh)) {
        return 0;
    }
    for (std::size_t index = 2; index < length; ++index) {
        if (!InRange(byte(index), 0x80, 0xBF)) {
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string ReadableText(std::string_view text) {
    constexpr std::string_view kHexDigits = "0123456789abcdef";
    std::string readable;
    readable.reserve(text.size());
    while (!text.empty()) {
        if (const std::size_t length = SequenceLength(text); length > 0) {
            readable.append(text.substr(0, length));
            text.remove_prefix(length);
            continue;
        }
        const auto byte = static_cast<std::size_t>(static_cast<unsigned char>(text.front()));
        readable.append("\\x");
        readable.push_back(kHexDigits[byte >> 4U]);
        readable.push_back(kHexDigits[byte & 0xFU]);
        text.remove_prefix(1);
    }
    return readable;
}

}  // namespace tavolix
