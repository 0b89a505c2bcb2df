#pragma once

// A Windows program started in a process of its own and seen from outside: its main window,
// its dialog boxes, whether it still runs and how much memory it holds.

#include <windows.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavolix::win32::soak {

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using KernelHandle = std::unique_ptr<void, HandleCloser>;

class ProgramUnderTest {
  public:
    // Starts the program in its own folder and waits until its main window, titled `title`,
    // shows. Throws std::runtime_error when it does not start or show.
    ProgramUnderTest(const std::filesystem::path& program, std::wstring_view title);
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;
    // Ends the program should it still run.
    ~ProgramUnderTest();

    [[nodiscard]] HWND Window() const { return window_; }
    [[nodiscard]] DWORD WindowThread() const { return windowThread_; }

    // The exit code once the program has ended; nothing while it runs.
    [[nodiscard]] std::optional<DWORD> ExitCode() const;
    // Its working set: the memory resident for it now.
    [[nodiscard]] std::size_t ResidentBytes() const;
    // A visible dialog box of the program (an error box, say), or nullptr.
    [[nodiscard]] HWND FindDialog() const;

    // Closes the main window as its close button does and waits for the program to end;
    // returns its exit code, or nothing when it did not end within a few seconds.
    std::optional<DWORD> Close();

  private:
    KernelHandle process_;
    DWORD processId_ = 0;
    HWND window_ = nullptr;
    DWORD windowThread_ = 0;
};

// What another process's control says, through messages the system carries across processes.
// Each throws std::runtime_error when the window does not answer within a few seconds.
[[nodiscard]] std::wstring ControlText(HWND control);
[[nodiscard]] LRESULT AskControl(HWND control, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// The caption of a top-level window or the text of a static control, as the system keeps it.
[[nodiscard]] std::wstring WindowCaption(HWND window);
// The control that has the keyboard focus in that thread, or nullptr.
[[nodiscard]] HWND FocusedControl(DWORD windowThread);

}  // namespace tavolix::win32::soak
