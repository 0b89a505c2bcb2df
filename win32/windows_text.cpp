/*
 * Converts text between UTF-8 and UTF-16 and words system error codes as UTF-8. Each conversion
 * calls the system twice, first to measure and then to fill a string of that size.
 */
#include "win32/windows_text.h"

#include <windows.h>

#include <memory>

namespace tavolix {

std::wstring WideFromUtf8(std::string_view text) {
    // The system call treats a zero input length as an error, so empty text returns early.
    if (text.empty()) {
        return {};
    }
    const int inputLength = static_cast<int>(text.size());
    // With an explicit input length no terminator is counted: the two bytes of "é" give a length
    // of 1.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), inputLength, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), inputLength, wide.data(), length);
    return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int inputLength = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), inputLength, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), inputLength, narrow.data(), length, nullptr,
                        nullptr);
    return narrow;
}

std::string SystemErrorText(unsigned long errorCode) {
    struct LocalFreer {
        void operator()(wchar_t* buffer) const { LocalFree(buffer); }
    };
    wchar_t* buffer = nullptr;
    // With ALLOCATE_BUFFER the system stores a pointer to its own buffer in `buffer`, hence the
    // cast of its address.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, errorCode, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // Takes ownership before the length check, so both returns free the buffer.
    const std::unique_ptr<wchar_t, LocalFreer> owned(buffer);
    if (length == 0) {
        return "System error " + std::to_string(errorCode) + ".";
    }
    std::wstring_view text(buffer, length);
    // System messages usually end in a line break.
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) {
        text.remove_suffix(1);
    }
    return Utf8FromWide(text);
}

}  // namespace tavolix
