#include "text/system_error_text.h"

#include <windows.h>

#include <memory>
#include <string_view>

#include "text/utf16.h"

namespace tavolix {

std::string SystemErrorText(unsigned long errorCode) {
    struct LocalFreer {
        void operator()(wchar_t* buffer) const { LocalFree(buffer); }
    };
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, errorCode, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    const std::unique_ptr<wchar_t, LocalFreer> owned(buffer);
    if (length == 0) {
        return "System error " + std::to_string(errorCode) + ".";
    }
    std::wstring_view text(buffer, length);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) {
        text.remove_suffix(1);
    }
    return Utf8FromWide(text);
}

}  // namespace tavolix
