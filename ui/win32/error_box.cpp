#include "ui/win32/error_box.h"

#include <string>

#include "field/application_title.h"
#include "text/utf16.h"
#include "ui/core/form1_layout.h"

namespace tavolix::win32 {
namespace {

void ShowBox(HWND owner, std::string_view title, std::string_view message) {
    MessageBoxW(owner, WideFromUtf8(message).c_str(), WideFromUtf8(title).c_str(),
                MB_OK | MB_ICONERROR);
}

}  // namespace

void ShowErrorBox(HWND owner, std::string_view message) {
    ShowBox(owner, ApplicationTitle(), message);
}

void ShowStartFailureBox(std::string_view message) {
    ShowBox(nullptr, kStartFailureTitle, message);
}

}  // namespace tavolix::win32
