// The file write on Windows: wide-character calls, so that any Unicode path works, and the
// "\\?\" form of the full path, so that a path longer than MAX_PATH works too. The bytes go to
// a new file in the same folder first, which then takes the target's place in one step: a
// failed or interrupted command never leaves the old image half-overwritten.

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>

#include "field/extended_length_path.h"
#include "field/file_error.h"
#include "field/whole_file_write.h"
#include "win32/windows_text.h"

namespace tavolix {
namespace {

struct HandleCloser {
    using pointer = HANDLE;
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using FileHandle = std::unique_ptr<void, HandleCloser>;

// The path made absolute and normalised by the system, as the error message names it.
std::wstring FullPath(const std::wstring& path) {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(buffer.size()),
                                              buffer.data(), nullptr);
        if (length == 0) {
            return path;
        }
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(length);  // too small: length is the size needed, terminator included
    }
}

// The messages are made here rather than by file_error.h's helpers: those expand the path with
// std::filesystem, which reads a narrow path in the ANSI code page (garbling a UTF-8 one) and
// would bring its whole library into the program.
[[noreturn]] void ThrowCannotCreate(const std::wstring& fullPath, DWORD error) {
    throw FileError("Cannot create file \"" + Utf8FromWide(fullPath) + "\". " +
                    SystemErrorText(error));
}

struct NewFile {
    std::wstring path;
    FileHandle handle;
};

// A file of a name no other file has, in the target's folder, so that moving it onto the target
// stays within one volume.
NewFile CreateFileBeside(const std::wstring& target, const std::wstring& fullPathForErrors) {
    const DWORD process = GetCurrentProcessId();
    for (unsigned attempt = 0;; ++attempt) {
        std::wstring path = target + L".~" + std::to_wstring(process) + L"-" +
                            std::to_wstring(GetTickCount64()) + L"-" + std::to_wstring(attempt);
        HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            return {std::move(path), FileHandle(handle)};
        }
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS || attempt == 100) {
            ThrowCannotCreate(fullPathForErrors, error);
        }
    }
}

bool WriteAll(HANDLE file, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) {
            return false;
        }
        bytes = bytes.subspan(written);
    }
    return true;
}

}  // namespace

void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::wstring fullPath = FullPath(WideFromUtf8(path));
    const std::wstring target = ExtendedLengthPath(fullPath);

    NewFile file = CreateFileBeside(target, fullPath);
    // Written in full and on the disk before it takes the old file's place.
    const bool written = WriteAll(file.handle.get(), bytes) && FlushFileBuffers(file.handle.get());
    const bool closed = CloseHandle(file.handle.release()) != 0;
    if (!written || !closed) {
        DeleteFileW(file.path.c_str());
        throw FileError("Stream write error");
    }
    if (!MoveFileExW(file.path.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        DeleteFileW(file.path.c_str());
        ThrowCannotCreate(fullPath, error);
    }
}

}  // namespace tavolix
