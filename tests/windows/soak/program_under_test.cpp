#include "program_under_test.h"

#include <psapi.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "ui/win32/pointer_integer.h"

namespace tavolix::win32::soak {
namespace {

constexpr UINT kAnswerTimeoutMs = 5000;
constexpr ULONGLONG kStartTimeoutMs = 60000;
constexpr DWORD kCloseTimeoutMs = 5000;
// Windows' own class of dialog boxes, message boxes included.
constexpr wchar_t kDialogClass[] = L"#32770";

struct WindowSearch {
    DWORD processId;
    std::wstring_view title;  // empty: any visible dialog box
    HWND found = nullptr;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM context) {
    auto& search = *PointerFromInteger<WindowSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search.processId || !IsWindowVisible(window)) {
        return TRUE;
    }
    if (search.title.empty()) {
        wchar_t className[16]{};
        GetClassNameW(window, className, static_cast<int>(std::size(className)));
        if (std::wstring_view(className) != kDialogClass) {
            return TRUE;
        }
    } else if (WindowCaption(window) != search.title) {
        return TRUE;
    }
    search.found = window;
    return FALSE;
}

HWND FindTopLevel(DWORD processId, std::wstring_view title) {
    WindowSearch search{processId, title};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

ProgramUnderTest::ProgramUnderTest(const std::filesystem::path& program, std::wstring_view title) {
    std::wstring commandLine = L"\"" + program.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       program.parent_path().c_str(), &startup, &started) == FALSE) {
        throw std::runtime_error("could not start " + program.string() + " (error " +
                                 std::to_string(GetLastError()) + ")");
    }
    process_.reset(started.hProcess);
    CloseHandle(started.hThread);
    processId_ = started.dwProcessId;

    const ULONGLONG deadline = GetTickCount64() + kStartTimeoutMs;
    while ((window_ = FindTopLevel(processId_, title)) == nullptr) {
        if (const std::optional<DWORD> exitCode = ExitCode(); exitCode.has_value()) {
            throw std::runtime_error(program.string() +
                                     " ended before its window showed (exit code " +
                                     std::to_string(*exitCode) + ")");
        }
        if (GetTickCount64() > deadline) {
            throw std::runtime_error("no window titled as expected showed within a minute");
        }
        Sleep(50);
    }
    windowThread_ = GetWindowThreadProcessId(window_, nullptr);
}

ProgramUnderTest::~ProgramUnderTest() {
    if (!ExitCode().has_value()) {
        TerminateProcess(process_.get(), 1);
        WaitForSingleObject(process_.get(), kCloseTimeoutMs);
    }
}

std::optional<DWORD> ProgramUnderTest::ExitCode() const {
    if (WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.get(), &code);
    return code;
}

std::size_t ProgramUnderTest::ResidentBytes() const {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (K32GetProcessMemoryInfo(process_.get(), &counters, sizeof counters) == FALSE) {
        throw std::runtime_error("GetProcessMemoryInfo failed (error " +
                                 std::to_string(GetLastError()) + ")");
    }
    return counters.WorkingSetSize;
}

HWND ProgramUnderTest::FindDialog() const {
    return FindTopLevel(processId_, {});
}

std::optional<DWORD> ProgramUnderTest::Close() {
    PostMessageW(window_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.get(), kCloseTimeoutMs) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    return ExitCode();
}

LRESULT AskControl(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutW(control, message, wParam, lParam, SMTO_ABORTIFHUNG, kAnswerTimeoutMs,
                            &answer) == 0) {
        throw std::runtime_error("a control of the window did not answer within " +
                                 std::to_string(kAnswerTimeoutMs / 1000) + " s");
    }
    return static_cast<LRESULT>(answer);
}

std::wstring ControlText(HWND control) {
    // WM_GETTEXT, not GetWindowText: for another process's edit control only the message
    // gives what it holds.
    const auto length = static_cast<std::size_t>(AskControl(control, WM_GETTEXTLENGTH));
    std::vector<wchar_t> text(length + 1);
    const auto copied = static_cast<std::size_t>(
        AskControl(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    return {text.data(), std::min(copied, length)};
}

std::wstring WindowCaption(HWND window) {
    std::vector<wchar_t> text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1);
    const int copied = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    return {text.data(), static_cast<std::size_t>(std::max(copied, 0))};
}

HWND FocusedControl(DWORD windowThread) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(windowThread, &info) != FALSE ? info.hwndFocus : nullptr;
}

}  // namespace tavolix::win32::soak
