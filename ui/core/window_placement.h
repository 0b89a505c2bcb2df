#pragma once

// Where a window goes on a screen: the place it asks for where it fits the work area (the
// screen less its task bars and panels), else moved just far enough to fit. Never resized.

#include "ui/core/form1_layout.h"

namespace tavolix {

// The window's rectangle moved, along each axis on its own, by the least distance that brings it
// wholly into `workArea`. Where it is larger than the work area along an axis, its near edge
// (left, top) lies on the work area's, so that its title bar stays within reach. The width and
// height are the window's.
[[nodiscard]] ControlRect PlaceInWorkArea(ControlRect window, ControlRect workArea);

}  // namespace tavolix
