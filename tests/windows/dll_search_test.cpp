// tavolix.exe started from a folder where DLLs named like system ones were planted, as in a
// downloads folder: a screen reader's first request makes it load oleacc, and still every module
// in the process comes from the system folder and no planted file runs.

#include <windows.h>

#include <gtest/gtest.h>
#include <oleacc.h>
#include <shlwapi.h>

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/started_program.h"
#include "support/temp_dir.h"
#include "text/utf16.h"
#include "ui/win32/handles.h"

namespace tavolix::win32 {
namespace {

namespace fs = std::filesystem;

// Names of DLLs that are no KnownDLLs: oleacc, which the program loads when a screen reader
// asks, and the theme library, which the common controls load.
constexpr const wchar_t* kPlantedNames[] = {L"oleacc.dll", L"uxtheme.dll"};

fs::path SystemFolder() {
    std::wstring folder(MAX_PATH, L'\0');
    folder.resize(GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size())));
    return {folder};
}

fs::path WindowsFolder() {
    std::wstring windows(MAX_PATH, L'\0');
    windows.resize(GetWindowsDirectoryW(windows.data(), static_cast<UINT>(windows.size())));
    return {windows};
}

bool SamePath(const fs::path& left, const fs::path& right) {
    return CompareStringOrdinal(left.c_str(), -1, right.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// The system's own folders: the system folder, and the side-by-side store that the manifest's
// common controls (version 6) come from.
bool FromTheSystem(const fs::path& module) {
    const fs::path folder = module.parent_path();
    return SamePath(folder, SystemFolder()) ||
           SamePath(folder.parent_path(), WindowsFolder() / L"WinSxS");
}

// Wine's comctl32 reports version 5.81 even from its side-by-side copy of version 6, so under
// Wine only the folder tells the two apart. Wine is known by the function its ntdll exports.
bool UnderWine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// The side-by-side store's folder of the common controls, version 6:
// <windows>\WinSxS\<architecture>_microsoft.windows.common-controls_<key>_6.0.<build>_...
bool InCommonControls6Folder(const fs::path& module) {
    std::wstring folder = module.parent_path().filename().wstring();
    std::transform(folder.begin(), folder.end(), folder.begin(),
                   [](wchar_t letter) { return static_cast<wchar_t>(std::towlower(letter)); });
    const std::size_t name = folder.find(L"_microsoft.windows.common-controls_");
    return SamePath(module.parent_path().parent_path(), WindowsFolder() / L"WinSxS") &&
           name != std::wstring::npos && folder.find(L"_6.0.", name) != std::wstring::npos;
}

struct LibraryFreer {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};

// The major version the DLL at that path reports of itself; 0 when it reports none.
DWORD ReportedMajorVersion(const fs::path& library) {
    const std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryFreer> module(
        LoadLibraryW(library.c_str()));
    if (!module) {
        return 0;
    }
    const auto getVersion = reinterpret_cast<DLLGETVERSIONPROC>(
        reinterpret_cast<void*>(GetProcAddress(module.get(), "DllGetVersion")));
    DLLVERSIONINFO version{};
    version.cbSize = sizeof version;
    if (getVersion == nullptr || FAILED(getVersion(&version))) {
        return 0;
    }
    return version.dwMajorVersion;
}

// The names a screen reader reads of the window's children, from this other process.
std::set<std::string> SpokenNames(HWND window) {
    std::set<std::string> names;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        void* object = nullptr;
        if (FAILED(AccessibleObjectFromWindow(child, static_cast<DWORD>(OBJID_CLIENT),
                                              __uuidof(IAccessible), &object))) {
            continue;
        }
        const ComReference<IAccessible> accessible(static_cast<IAccessible*>(object));
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr;
        if (SUCCEEDED(accessible->get_accName(self, &name)) && name != nullptr) {
            names.insert(Utf8FromWide(std::wstring_view(name, SysStringLen(name))));
            SysFreeString(name);
        }
    }
    return names;
}

TEST(DllSearchTest, EveryModuleComesFromTheSystemFolderAndNoPlantedFileRuns) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const testing::TempDir downloads;
    const fs::path program = downloads.Path() / "tavolix.exe";
    fs::copy_file(fs::path(WideFromUtf8(TAVOLIX_PROGRAM)), program);
    for (const wchar_t* name : kPlantedNames) {
        fs::copy_file(fs::path(WideFromUtf8(TAVOLIX_PLANTED_LIBRARY)), downloads.Path() / name);
    }

    const testing::StartedProgram started(program);
    const HWND window = started.AwaitWindow();
    ASSERT_NE(window, nullptr) << "no window titled Tavolix";
    const std::set<std::string> names = SpokenNames(window);
    EXPECT_TRUE(names.contains("Синий")) << "oleacc from the system folder names the sliders";

    const std::vector<fs::path> modules = started.Modules();
    ASSERT_FALSE(modules.empty());
    bool oleaccLoaded = false;
    fs::path commonControls;
    for (const fs::path& module : modules) {
        if (SamePath(module, program)) {
            continue;
        }
        EXPECT_TRUE(FromTheSystem(module)) << module.string();
        oleaccLoaded = oleaccLoaded || SamePath(module.filename(), L"oleacc.dll");
        if (SamePath(module.filename(), L"comctl32.dll")) {
            commonControls = module;
        }
    }
    EXPECT_TRUE(oleaccLoaded);
    // The common controls of version 6, which the manifest asks for: those of the system folder
    // (5.82) have no image list on a button and not the system's current look.
    ASSERT_FALSE(commonControls.empty()) << "no comctl32 loaded";
    EXPECT_TRUE(InCommonControls6Folder(commonControls)) << commonControls.string();
    if (!UnderWine()) {
        EXPECT_GE(ReportedMajorVersion(commonControls), 6u) << commonControls.string();
    }
    for (const wchar_t* name : kPlantedNames) {
        fs::path marker = downloads.Path() / name;
        marker += L".loaded";
        EXPECT_FALSE(fs::exists(marker)) << marker.string() << ": a planted DLL ran";
    }
}

}  // namespace
}  // namespace tavolix::win32
