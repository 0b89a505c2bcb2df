// Loads one DLL through SystemLibrary with no start-up restriction of the DLL search in force,
// and prints the path of the module it got: SystemLibrary's own flags alone must keep out a file
// of the same name beside this program.
//
//   system_library_probe NAME.dll

#include <windows.h>

#include <iostream>
#include <string>

#include "text/utf16.h"
#include "ui/win32/system_library.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::cerr << "usage: system_library_probe NAME.dll\n";
        return 2;
    }
    const HMODULE module = tavolix::win32::SystemLibrary(argv[1]);
    if (module == nullptr) {
        std::cout << "not loaded\n";
        return 1;
    }
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size())));
    std::cout << tavolix::Utf8FromWide(path) << '\n';
    return 0;
}
