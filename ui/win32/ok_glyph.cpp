#include "ui/win32/ok_glyph.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "ui/core/ok_glyph.h"
#include "ui/win32/common_controls.h"

namespace tavolix::win32 {
namespace {

double DistanceToSegment(GlyphPoint p, GlyphPoint a, GlyphPoint b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double t =
        std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// How much of the pixel whose centre is p the stroke covers, with round caps and joins and a
// one-pixel soft edge.
double Coverage(GlyphPoint p, double scale) {
    double distance = INFINITY;
    for (std::size_t i = 0; i + 1 < kOkGlyphStroke.size(); ++i) {
        const GlyphPoint a{kOkGlyphStroke[i].x * scale, kOkGlyphStroke[i].y * scale};
        const GlyphPoint b{kOkGlyphStroke[i + 1].x * scale, kOkGlyphStroke[i + 1].y * scale};
        distance = std::min(distance, DistanceToSegment(p, a, b));
    }
    return std::clamp(kOkGlyphStrokeWidth * scale / 2 + 0.5 - distance, 0.0, 1.0);
}

}  // namespace

ImageListHandle CreateOkGlyph(int side) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = side;
    info.bmiHeader.biHeight = -side;  // rows top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const BitmapHandle bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || bits == nullptr) {
        return nullptr;
    }

    // Premultiplied BGRA, as image lists take 32-bit images with alpha.
    auto* pixels = static_cast<std::uint8_t*>(bits);
    const double scale = static_cast<double>(side) / kOkGlyphSide;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const double alpha = Coverage({x + 0.5, y + 0.5}, scale);
            std::uint8_t* pixel = pixels + static_cast<std::ptrdiff_t>(y * side + x) * 4;
            pixel[0] = static_cast<std::uint8_t>(std::lround(kOkGlyphColor.blue * alpha));
            pixel[1] = static_cast<std::uint8_t>(std::lround(kOkGlyphColor.green * alpha));
            pixel[2] = static_cast<std::uint8_t>(std::lround(kOkGlyphColor.red * alpha));
            pixel[3] = static_cast<std::uint8_t>(std::lround(255 * alpha));
        }
    }

    ImageListHandle list(CommonControls().imageListCreate(side, side, ILC_COLOR32, 1, 0));
    if (list) {
        CommonControls().imageListAdd(list.get(), bitmap.get(), nullptr);
    }
    return list;
}

}  // namespace tavolix::win32
