#include "ui/core/window_placement.h"

#include <algorithm>

namespace tavolix {
namespace {

// The start of a span of `length` along one axis, moved into [areaStart, areaStart + areaLength).
int PlaceSpan(int start, int length, int areaStart, int areaLength) {
    if (length >= areaLength) {
        return areaStart;
    }
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

}  // namespace

ControlRect PlaceInWorkArea(ControlRect window, ControlRect workArea) {
    return {PlaceSpan(window.left, window.width, workArea.left, workArea.width),
            PlaceSpan(window.top, window.height, workArea.top, workArea.height), window.width,
            window.height};
}

}  // namespace tavolix
