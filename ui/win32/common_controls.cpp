#include "ui/win32/common_controls.h"

#include <stdexcept>
#include <string>

#include "ui/win32/system_library.h"

namespace tavolix::win32 {
namespace {

template <typename Function>
Function Required(const char* name) {
    const auto function = SystemLibraryFunction<Function>(L"comctl32.dll", name);
    if (function == nullptr) {
        throw std::runtime_error(std::string("The system's common controls (comctl32.dll, "
                                             "version 6) lack ") +
                                 name);
    }
    return function;
}

CommonControlsLibrary Load() {
    return {
        Required<decltype(&::InitCommonControlsEx)>("InitCommonControlsEx"),
        Required<decltype(&::ImageList_Create)>("ImageList_Create"),
        Required<decltype(&::ImageList_Add)>("ImageList_Add"),
        Required<decltype(&::ImageList_Destroy)>("ImageList_Destroy"),
        Required<decltype(&::SetWindowSubclass)>("SetWindowSubclass"),
        Required<decltype(&::DefSubclassProc)>("DefSubclassProc"),
        Required<decltype(&::RemoveWindowSubclass)>("RemoveWindowSubclass"),
    };
}

}  // namespace

const CommonControlsLibrary& CommonControls() {
    static const CommonControlsLibrary library = Load();
    return library;
}

void RegisterControlClasses() {
    const INITCOMMONCONTROLSEX classes{
        sizeof(INITCOMMONCONTROLSEX),
        ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_UPDOWN_CLASS | ICC_WIN95_CLASSES};
    CommonControls().initCommonControlsEx(&classes);
}

}  // namespace tavolix::win32
