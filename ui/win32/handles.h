#pragma once

// Owners of Windows handles: each releases its handle the way the system asks for it.

#include <windows.h>

#include <commctrl.h>
#include <unknwn.h>

#include <memory>
#include <type_traits>

#include "ui/win32/common_controls.h"

namespace tavolix::win32 {

struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};

// A font, brush, pen or bitmap of our own (never a stock object).
template <typename Handle>
using GdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, GdiObjectDeleter>;

using FontHandle = GdiObject<HFONT>;
using BrushHandle = GdiObject<HBRUSH>;
using BitmapHandle = GdiObject<HBITMAP>;

struct ImageListDeleter {
    void operator()(HIMAGELIST list) const { CommonControls().imageListDestroy(list); }
};
using ImageListHandle = std::unique_ptr<std::remove_pointer_t<HIMAGELIST>, ImageListDeleter>;

struct DeviceContextReleaser {
    HWND window;
    void operator()(HDC context) const { ReleaseDC(window, context); }
};
// A window's device context from GetDC, given back with ReleaseDC.
using WindowDeviceContext = std::unique_ptr<std::remove_pointer_t<HDC>, DeviceContextReleaser>;

struct MemoryDeviceContextDeleter {
    void operator()(HDC context) const { DeleteDC(context); }
};
using MemoryDeviceContext = std::unique_ptr<std::remove_pointer_t<HDC>, MemoryDeviceContextDeleter>;

struct MenuDestroyer {
    void operator()(HMENU menu) const { DestroyMenu(menu); }
};
// A menu of our own that no window holds (a shortcut menu from CreatePopupMenu).
using MenuHandle = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDestroyer>;

struct GlobalMemoryFreer {
    void operator()(HGLOBAL memory) const { GlobalFree(memory); }
};
// Global memory from GlobalAlloc, ours until the clipboard takes it (release() then).
using GlobalMemory = std::unique_ptr<std::remove_pointer_t<HGLOBAL>, GlobalMemoryFreer>;

struct ComReleaser {
    void operator()(IUnknown* object) const { object->Release(); }
};
// A reference to a COM object, given back with Release.
template <typename Interface>
using ComReference = std::unique_ptr<Interface, ComReleaser>;

}  // namespace tavolix::win32
