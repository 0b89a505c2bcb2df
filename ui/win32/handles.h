#pragma once

// Owners of Windows handles: each releases its handle the way the system asks for it.

#include <windows.h>

#include <commctrl.h>
#include <unknwn.h>

#include <memory>
#include <type_traits>
#include <utility>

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

// The one owner of a window of our own, which it destroys with itself. The window may go first
// (the user closes it): its procedure lets go of it as it goes (release() at WM_NCDESTROY),
// whoever destroys it, so that no window is destroyed twice. While the window is being
// destroyed, get() still gives its handle.
class WindowHandle {
  public:
    WindowHandle() = default;
    WindowHandle(const WindowHandle&) = delete;
    WindowHandle& operator=(const WindowHandle&) = delete;
    ~WindowHandle() { reset(); }

    [[nodiscard]] HWND get() const { return window_; }
    // Destroys the window held, if any, and holds `window` from then on.
    void reset(HWND window = nullptr) {
        if (window_ != nullptr) {
            DestroyWindow(window_);
        }
        window_ = window;
    }
    // Lets go of the window without destroying it.
    HWND release() { return std::exchange(window_, nullptr); }

  private:
    HWND window_ = nullptr;
};

// A subclass of ours on a window (SetWindowSubclass), removed with this object. A window that
// goes first takes its subclasses with it: the removal then finds none.
class WindowSubclass {
  public:
    // Takes over a subclass installed on the window.
    WindowSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id)
        : window_(window), procedure_(procedure), id_(id) {}
    WindowSubclass(WindowSubclass&& other) noexcept
        : window_(std::exchange(other.window_, nullptr)),
          procedure_(other.procedure_),
          id_(other.id_) {}
    WindowSubclass(const WindowSubclass&) = delete;
    WindowSubclass& operator=(const WindowSubclass&) = delete;
    WindowSubclass& operator=(WindowSubclass&&) = delete;
    ~WindowSubclass() {
        if (window_ != nullptr) {
            CommonControls().removeWindowSubclass(window_, procedure_, id_);
        }
    }

  private:
    HWND window_;
    SUBCLASSPROC procedure_;
    UINT_PTR id_;
};

}  // namespace tavolix::win32
