#pragma once

// What the colour literal box takes in besides typing: a text pasted or dropped onto it whole. A
// web colour (#RRGGBB, #RGB, rgb(R, G, B)) becomes its literal in place of the box's whole text;
// any other paste is left to the box, and any other drop goes in where it fell, as a paste would.

#include <windows.h>

#include <string_view>

namespace tavolix::win32 {

// Takes the clipboard's text into the box where it is a web colour; false for any other text (or
// none), which the box's own paste then takes.
bool PasteWebColor(HWND box);

// Takes a text dropped at `point` (the box's client coordinates): a web colour replaces the whole
// text; any other goes in at the character nearest the point, up to its first line break. Either
// is one step of the box's undo, the caret after what went in.
void DropText(HWND box, POINT point, std::wstring_view text);

}  // namespace tavolix::win32
