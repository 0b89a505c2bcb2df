#include "ui/win32/window_creation.h"

#include <stdexcept>
#include <string>

#include "text/utf16.h"

namespace tavolix::win32 {
namespace {

[[noreturn]] void ThrowRefused(std::string_view what, std::string_view done, DWORD error) {
    throw std::runtime_error(std::string(what) + " could not be " + std::string(done) + " (error " +
                             std::to_string(error) + ")");
}

}  // namespace

void RegisterWindowClass(const WNDCLASSEXW& windowClass) {
    if (RegisterClassExW(&windowClass) == 0) {
        const DWORD error = GetLastError();
        if (error != ERROR_CLASS_ALREADY_EXISTS) {
            ThrowRefused("The window class " + Utf8FromWide(windowClass.lpszClassName),
                         "registered", error);
        }
    }
}

HWND MadeWindow(HWND made, std::string_view what, std::string_view name) {
    if (made == nullptr) {
        const DWORD error = GetLastError();
        ThrowRefused(name.empty() ? std::string(what) : std::string(what) + " " + std::string(name),
                     "created", error);
    }
    return made;
}

WindowSubclass InstallSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data,
                               std::string_view what) {
    // The system gives no error code for a refusal.
    if (CommonControls().setWindowSubclass(window, procedure, id, data) == FALSE) {
        throw std::runtime_error(std::string(what) + " could not be subclassed");
    }
    return {window, procedure, id};
}

}  // namespace tavolix::win32
