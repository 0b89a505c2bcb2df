/*
 * Compares a BMP file's header fields and length with those that a square image of the given side
 * must have. The pixel depth is read from the file and the expected sizes follow from it; the
 * first field that differs is reported.
 */
#include "support/bitmap_check.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>

#include "support/file_bytes.h"

namespace tavolix::testing {
namespace {

// A 14-byte file header and a 40-byte information header.
constexpr std::size_t kHeadersSize = 54;

}  // namespace

std::string CheckBitmapFile(const std::filesystem::path& path, int side) {
    std::error_code error;
    const std::uintmax_t fileSize = std::filesystem::file_size(path, error);
    if (error) {
        return "no file " + path.string() + ": " + error.message();
    }
    std::array<std::uint8_t, kHeadersSize> headers{};
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(headers.data()), std::ssize(headers))) {
        return "file of " + std::to_string(fileSize) + " bytes is shorter than the BMP headers";
    }
    const auto field = [&](std::size_t offset, std::size_t width) -> std::int64_t {
        const std::uint32_t value = LittleEndianAt(headers, offset, width);
        // Width and height are signed: a negative height would mean rows stored top-down.
        return width == 4 ? std::int64_t{static_cast<std::int32_t>(value)} : std::int64_t{value};
    };
    const std::int64_t bitsPerPixel = field(28, 2);
    // Each row is padded to a multiple of four bytes: 221 pixels at 24 bits take 663 bytes, stored
    // as 664.
    const std::int64_t rowSize = (side * bitsPerPixel + 31) / 32 * 4;
    const std::int64_t imageSize = rowSize * side;

    struct Expectation {
        const char* name;
        std::int64_t found;
        std::int64_t wanted;
    };
    // The order decides which mismatch is reported. A depth other than 24 or 32 is compared with
    // 32 and so fails, but the file size, computed from that same depth, is compared earlier.
    const Expectation expectations[] = {
        {"signature", field(0, 2), 'B' | ('M' << 8)},
        {"file size field", field(2, 4), static_cast<std::int64_t>(fileSize)},
        {"file size", static_cast<std::int64_t>(fileSize), std::int64_t{kHeadersSize} + imageSize},
        {"pixel data offset", field(10, 4), std::int64_t{kHeadersSize}},
        {"information header size", field(14, 4), 40},
        {"width", field(18, 4), side},
        {"height", field(22, 4), side},
        {"planes", field(26, 2), 1},
        {"bits per pixel", bitsPerPixel, bitsPerPixel == 24 ? 24 : 32},
        {"compression", field(30, 4), 0},
        {"image size field", field(34, 4), imageSize},
    };
    for (const Expectation& expectation : expectations) {
        if (expectation.found != expectation.wanted) {
            return std::string(expectation.name) + " is " + std::to_string(expectation.found) +
                   ", should be " + std::to_string(expectation.wanted) + " for a side of " +
                   std::to_string(side);
        }
    }
    return {};
}

}  // namespace tavolix::testing
