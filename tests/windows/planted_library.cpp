// Stands for a file that a web page saved beside the program under the name of a system DLL.
// Loaded, it leaves "<its own path>.loaded" beside itself, so a test sees that it ran.

#include <windows.h>

#include <array>
#include <cwchar>
#include <string_view>

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID /*reserved*/) {
    if (reason == DLL_PROCESS_ATTACH) {
        constexpr std::wstring_view kSuffix = L".loaded";
        static std::array<wchar_t, 32768> path{};
        const DWORD length = GetModuleFileNameW(
            module, path.data(), static_cast<DWORD>(path.size() - kSuffix.size() - 1));
        std::wmemcpy(path.data() + length, kSuffix.data(), kSuffix.size());
        const HANDLE marker = CreateFileW(path.data(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (marker != INVALID_HANDLE_VALUE) {
            CloseHandle(marker);
        }
    }
    return TRUE;
}
