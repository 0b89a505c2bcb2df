#pragma once

// The common controls library (comctl32), version 6 by the program's manifest. The program does
// not import it: it is loaded from the system folder once start-up has restricted where DLLs come
// from, so that the libraries it loads in turn (the theme library among them) cannot be files
// planted beside the program.

#include <windows.h>

#include <commctrl.h>

namespace tavolix::win32 {

struct CommonControlsLibrary {
    decltype(&::InitCommonControlsEx) initCommonControlsEx;
    decltype(&::ImageList_Create) imageListCreate;
    decltype(&::ImageList_Add) imageListAdd;
    decltype(&::ImageList_Destroy) imageListDestroy;
    decltype(&::SetWindowSubclass) setWindowSubclass;
    decltype(&::DefSubclassProc) defSubclassProc;
    decltype(&::RemoveWindowSubclass) removeWindowSubclass;
};

// The library's functions, loaded on first use; throws std::runtime_error when the system lacks
// the library or one of them.
[[nodiscard]] const CommonControlsLibrary& CommonControls();

// Registers the classes of the controls the window is made of.
void RegisterControlClasses();

}  // namespace tavolix::win32
