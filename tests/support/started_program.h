#pragma once

// Windows tests: a program started in its own folder, its main window titled "Tavolix" found
// once it shows, and the program closed (or ended) with the test.

#include <windows.h>

#include <psapi.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include "ui/win32/pointer_integer.h"

namespace tavolix::testing {

// The program started in its folder, ended with the test.
class StartedProgram {
  public:
    explicit StartedProgram(const std::filesystem::path& program) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring commandLine = L"\"" + program.wstring() + L"\"";
        PROCESS_INFORMATION started{};
        if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                            nullptr, program.parent_path().c_str(), &startup, &started)) {
            throw std::runtime_error("the program did not start");
        }
        process_.reset(started.hProcess);
        CloseHandle(started.hThread);
        id_ = started.dwProcessId;
    }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;
    ~StartedProgram() {
        if (const HWND window = Window(); window != nullptr) {
            PostMessageW(window, WM_CLOSE, 0, 0);
        }
        if (WaitForSingleObject(process_.get(), 5000) != WAIT_OBJECT_0) {
            TerminateProcess(process_.get(), 1);
        }
    }

    // Its main window, once it shows: the window has its title from the start, but its controls
    // only once it is shown.
    [[nodiscard]] HWND AwaitWindow() const {
        for (int attempt = 0; attempt < 300; ++attempt) {
            if (const HWND window = Window(); window != nullptr && IsWindowVisible(window)) {
                return window;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return nullptr;
    }

    // Its exit code once it has ended of its own accord, within `wait`; none while it runs on.
    [[nodiscard]] std::optional<DWORD> AwaitExit(std::chrono::milliseconds wait) const {
        if (WaitForSingleObject(process_.get(), static_cast<DWORD>(wait.count())) !=
            WAIT_OBJECT_0) {
            return std::nullopt;
        }
        DWORD code = 0;
        if (!GetExitCodeProcess(process_.get(), &code)) {
            return std::nullopt;
        }
        return code;
    }

    [[nodiscard]] std::vector<std::filesystem::path> Modules() const {
        std::vector<HMODULE> modules(1024);
        DWORD needed = 0;
        if (!K32EnumProcessModules(process_.get(), modules.data(),
                                   static_cast<DWORD>(modules.size() * sizeof(HMODULE)), &needed)) {
            return {};
        }
        modules.resize(needed / sizeof(HMODULE));
        std::vector<std::filesystem::path> paths;
        for (const HMODULE module : modules) {
            std::wstring path(32768, L'\0');
            path.resize(K32GetModuleFileNameExW(process_.get(), module, path.data(),
                                                static_cast<DWORD>(path.size())));
            paths.emplace_back(path);
        }
        return paths;
    }

  private:
    [[nodiscard]] HWND Window() const {
        struct Search {
            DWORD process;
            HWND found;
        } search{id_, nullptr};
        EnumWindows(
            [](HWND window, LPARAM data) -> BOOL {
                auto* wanted = win32::PointerFromInteger<Search*>(data);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                wchar_t title[16]{};
                GetWindowTextW(window, title, 16);
                if (owner == wanted->process && std::wstring_view(title) == L"Tavolix") {
                    wanted->found = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    struct HandleCloser {
        void operator()(HANDLE handle) const { CloseHandle(handle); }
    };
    std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser> process_;
    DWORD id_ = 0;
};

}  // namespace tavolix::testing
