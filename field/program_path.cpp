// Where the running program's file lies, asked of each system its own way and kept from the first
// time it is asked. No fixed-size buffer: a path cut short would put the field image somewhere
// else.

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "field/program_path.h"

#if defined(_WIN32)
#include <windows.h>

#include "text/utf16.h"
#endif

namespace tavolix {

namespace {

#if defined(_WIN32)

std::string AskSystemForProgramFilePath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                    "GetModuleFileNameW");
        }
        if (length < buffer.size()) {
            buffer.resize(length);
            return Utf8FromWide(buffer);  // not path::string(): that is the ANSI code page
        }
        buffer.resize(buffer.size() * 2);  // the name was cut at the buffer's end
    }
}

#elif defined(__linux__)

constexpr std::string_view kDeletedMark = " (deleted)";

int heldProgramFile = -1;

// Once the program's file is deleted or replaced while the program runs, the system appends
// " (deleted)" to the name it reports. The mark is part of the name only when a file of that very
// name is this program.
std::string AskSystemForProgramFilePath() {
    const std::string self = ProgramFileLink();
    std::string path = std::filesystem::read_symlink(self).string();
    std::error_code error;
    if (path.ends_with(kDeletedMark) && !std::filesystem::equivalent(path, self, error)) {
        path.resize(path.size() - kDeletedMark.size());
    }
    return path;
}

#else
#error "ProgramFilePath has no way yet to find the program's file on this system"
#endif

}  // namespace

std::string ProgramFilePath() {
    static const std::string path = AskSystemForProgramFilePath();
    return path;
}

#if defined(__linux__)

std::string ProgramFileLink() {
    return heldProgramFile < 0 ? std::string("/proc/self/exe")
                               : "/proc/self/fd/" + std::to_string(heldProgramFile);
}

void TakeProgramFileFrom(int fd) {
    heldProgramFile = fd;
}

#endif

}  // namespace tavolix
