#include "ui/win32/system_library.h"

namespace tavolix::win32 {

void RestrictDllSearchToSystemFolder() {
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

HMODULE SystemLibrary(const wchar_t* name) {
    // Loaded modules stay until the process ends; asking again only finds the one loaded.
    return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

}  // namespace tavolix::win32
