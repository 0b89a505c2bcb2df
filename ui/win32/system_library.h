#pragma once

// DLLs that the program does not import, loaded on first use from the system folder only: a
// file of the same name beside the program (say, in a downloads folder) is never loaded.

#include <windows.h>

namespace tavolix::win32 {

// Allows every later load, the system's own included, only from the system folder. Called first
// thing at start.
void RestrictDllSearchToSystemFolder();

// The system's DLL of that name from the system folder, kept loaded for the process's life (keep
// what is needed of it rather than asking again); null when the system lacks it.
[[nodiscard]] HMODULE SystemLibrary(const wchar_t* name);

// A function exported by a system DLL; null when the DLL or the function is missing.
template <typename Function>
[[nodiscard]] Function SystemLibraryFunction(const wchar_t* library, const char* function) {
    const HMODULE module = SystemLibrary(library);
    if (module == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, function)));
}

}  // namespace tavolix::win32
