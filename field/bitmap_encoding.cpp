#include "field/bitmap_encoding.h"

#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace tavolix {

namespace {

constexpr std::size_t kBytesPerPixel = 4;

void PutLittleEndian16(std::uint8_t* out, std::uint16_t value) {
    out[0] = static_cast<std::uint8_t>(value);
    out[1] = static_cast<std::uint8_t>(value >> 8);
}

void PutLittleEndian32(std::uint8_t* out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        *out++ = static_cast<std::uint8_t>(value >> shift);
    }
}

void PutHeaders(std::uint8_t* out, std::uint32_t width, std::uint32_t height,
                std::uint32_t imageSize) {
    out[0] = 'B';
    out[1] = 'M';
    PutLittleEndian32(out + 2, static_cast<std::uint32_t>(kBitmapHeadersSize) + imageSize);
    PutLittleEndian16(out + 6, 0);
    PutLittleEndian16(out + 8, 0);
    PutLittleEndian32(out + 10, static_cast<std::uint32_t>(kBitmapHeadersSize));

    PutLittleEndian32(out + 14, 40);
    PutLittleEndian32(out + 18, width);
    PutLittleEndian32(out + 22, height);  // positive: rows run bottom-up
    PutLittleEndian16(out + 26, 1);
    PutLittleEndian16(out + 28, static_cast<std::uint16_t>(kBytesPerPixel * 8));
    PutLittleEndian32(out + 30, 0);  // uncompressed
    PutLittleEndian32(out + 34, imageSize);
    PutLittleEndian32(out + 38, 0);
    PutLittleEndian32(out + 42, 0);
    PutLittleEndian32(out + 46, 0);
    PutLittleEndian32(out + 50, 0);
}

// Each pixel becomes blue, green, red and a zero byte; kBlack and kWhite are the very byte every
// colour channel takes. Whole words keep the loop to one store per pixel.
std::uint8_t* ExpandRow(std::span<const Pixel> row, std::uint8_t* out) {
    for (const Pixel pixel : row) {
        const std::uint32_t channel = static_cast<std::uint8_t>(pixel);
        const std::uint32_t channels = channel | channel << 8 | channel << 16;
        const std::uint32_t word =
            std::endian::native == std::endian::little ? channels : channels << 8;
        std::memcpy(out, &word, kBytesPerPixel);
        out += kBytesPerPixel;
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> EncodeBitmap(const FieldImage& image) {
    const auto width = static_cast<std::size_t>(image.Width());
    const auto height = static_cast<std::size_t>(image.Height());
    // Four-byte pixels keep every row a multiple of four bytes: no padding.
    const std::size_t rowSize = width * kBytesPerPixel;
    const std::size_t imageSize = rowSize * height;
    if (kBitmapHeadersSize + imageSize > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("The image is too large for a bitmap file");
    }

    std::vector<std::uint8_t> file(kBitmapHeadersSize + imageSize);
    PutHeaders(file.data(), static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
               static_cast<std::uint32_t>(imageSize));

    std::uint8_t* out = file.data() + kBitmapHeadersSize;
    for (int y = image.Height() - 1; y >= 0; --y) {
        out = ExpandRow(image.Row(y), out);
    }
    return file;
}

}  // namespace tavolix
