// The Windows window's boundaries, inside the test's process: a start that fails leaves no window
// behind, and an error away from the handlers goes to the user in the error box, never through
// the system's message dispatch.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "field/application_title.h"
#include "support/pump_messages.h"
#include "text/utf16.h"
#include "ui/win32/common_controls.h"
#include "ui/win32/form1_window.h"
#include "ui/win32/pointer_integer.h"

namespace tavolix::win32 {
namespace {

using tavolix::testing::PumpMessages;

// The top-level windows the thread made that are captioned `caption`.
std::vector<HWND> ThreadWindowsCaptioned(DWORD thread, const std::string& caption) {
    struct Search {
        std::wstring caption;
        std::vector<HWND> found;
    } search{WideFromUtf8(caption), {}};
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM searchParameter) {
            auto& wanted = *PointerFromInteger<Search*>(searchParameter);
            std::wstring text(256, L'\0');
            text.resize(static_cast<std::size_t>(
                GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
            if (text == wanted.caption) {
                wanted.found.push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The top-level windows of this thread of the program's own classes (not the system's, such as
// its input method's). Asked without a message to them: a window whose object is gone could not
// answer one.
std::vector<HWND> OwnThreadWindows() {
    std::vector<HWND> found;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM foundParameter) {
            if (GetWindowLongPtrW(window, GWLP_HINSTANCE) ==
                reinterpret_cast<LONG_PTR>(GetModuleHandleW(nullptr))) {
                PointerFromInteger<std::vector<HWND>*>(foundParameter)->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Closes the first error box the thread shows, on a thread of its own (the box's modal loop
// holds the thread that shows it), and notes the texts it showed. Gives up after about half a
// minute, so that a box that never comes cannot hold the test.
class ErrorBoxCloser {
  public:
    explicit ErrorBoxCloser(std::string title)
        : title_(std::move(title)), shower_(GetCurrentThreadId()), closer_([this] { Watch(); }) {}
    ErrorBoxCloser(const ErrorBoxCloser&) = delete;
    ErrorBoxCloser& operator=(const ErrorBoxCloser&) = delete;
    ~ErrorBoxCloser() { Join(); }

    // Waits for the closer; then the texts of the box's parts (its message, its button), none if
    // no box came.
    std::vector<std::string> Texts() {
        Join();
        return texts_;
    }

  private:
    void Join() {
        if (closer_.joinable()) {
            closer_.join();
        }
    }

    void Watch() {
        for (int poll = 0; poll < 3000; ++poll) {
            const std::vector<HWND> boxes = ThreadWindowsCaptioned(shower_, title_);
            if (!boxes.empty() && IsWindowVisible(boxes.front()) != FALSE) {
                EnumChildWindows(
                    boxes.front(),
                    [](HWND child, LPARAM textsParameter) {
                        std::wstring text(1024, L'\0');
                        text.resize(static_cast<std::size_t>(
                            GetWindowTextW(child, text.data(), static_cast<int>(text.size()))));
                        if (!text.empty()) {
                            PointerFromInteger<std::vector<std::string>*>(textsParameter)
                                ->push_back(Utf8FromWide(text));
                        }
                        return TRUE;
                    },
                    reinterpret_cast<LPARAM>(&texts_));
                PostMessageW(boxes.front(), WM_COMMAND, IDOK, 0);
                return;
            }
            Sleep(10);
        }
    }

    std::string title_;
    DWORD shower_;
    std::vector<std::string> texts_;
    std::thread closer_;
};

class Form1WindowErrorsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { RegisterControlClasses(); }
    void SetUp() override { PumpMessages(); }
};

TEST_F(Form1WindowErrorsTest, AStartThatFailsLeavesNoWindowAndLetsTheFailureBoxStay) {
    const auto failingQuery = []() -> bool { throw std::runtime_error("no colours to be had"); };
    EXPECT_THROW(Form1Window(GetModuleHandleW(nullptr), nullptr, nullptr, failingQuery),
                 std::runtime_error);
    EXPECT_TRUE(OwnThreadWindows().empty()) << "the window outlived its object";
    // A quit message would close the box that tells of the failure as soon as it opened.
    MSG quit;
    EXPECT_EQ(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE), FALSE);
}

TEST_F(Form1WindowErrorsTest, AnErrorAwayFromTheHandlersIsShownAndTheWindowGoesOn) {
    // The swatch asks again whether high contrast is on when the system's colours change: a
    // message no handler takes part in, dispatched by the system's message loop.
    std::atomic<bool> failing = false;
    Form1Window form(GetModuleHandleW(nullptr), nullptr, nullptr, [&failing] {
        if (failing) {
            throw std::runtime_error("Высокая контрастность: нет ответа");
        }
        return false;
    });
    failing = true;
    ErrorBoxCloser closer(ApplicationTitle());
    PostMessageW(form.Handle(), WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_NO_THROW(PumpMessages());
    const std::vector<std::string> shown = closer.Texts();
    EXPECT_NE(std::ranges::find(shown, "Высокая контрастность: нет ответа"), shown.end())
        << "no error box with the message among " << shown.size() << " texts";
    EXPECT_NE(IsWindow(form.Handle()), FALSE);
}

}  // namespace
}  // namespace tavolix::win32
