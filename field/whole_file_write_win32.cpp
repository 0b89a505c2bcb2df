// The file write on Windows: wide-character calls, so that any Unicode path works, and the
// "\\?\" form of the full path, so that a path longer than MAX_PATH works too. The bytes go to
// a new file in the same folder first, which then takes the target's place in one step: a
// failed or interrupted command never leaves the old image half-overwritten.

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>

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

// A name beside the target that no one can foresee: another user who may write in the folder
// cannot claim it first. rand_s draws from the system's cryptographic generator.
std::wstring UnforeseeableNameBeside(const std::wstring& target,
                                     const std::wstring& fullPathForErrors) {
    std::wstring name = target + L".~";
    for (int half = 0; half < 2; ++half) {
        unsigned int random = 0;
        if (const errno_t error = rand_s(&random); error != 0) {
            throw FileError("Cannot create file \"" + Utf8FromWide(fullPathForErrors) + "\". " +
                            std::generic_category().message(error));
        }
        for (int shift = 28; shift >= 0; shift -= 4) {
            name += L"0123456789abcdef"[(random >> shift) & 0xFu];
        }
    }
    return name;
}

// A file in the target's folder, so that it takes the target's place within one volume.
NewFile CreateFileBeside(const std::wstring& target, const std::wstring& fullPathForErrors) {
    for (int attempt = 0;; ++attempt) {
        std::wstring path = UnforeseeableNameBeside(target, fullPathForErrors);
        HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            return {std::move(path), FileHandle(handle)};
        }
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS || attempt == 10) {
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

// The target is a plain file: a link or any other reparse point is replaced by the rename as it
// stands, never followed, and a folder is never a file to replace.
bool IsPlainFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// One try at putting the new file in the target's place: 0, or the error that stopped it with
// everything left as it was. An existing file is replaced by ReplaceFileW, so that the image keeps
// its security descriptor and attributes; the old file goes to a backup name first, the one state
// from which a half-done replacement can be undone. Where ReplaceFileW cannot serve (no file to
// replace, a file system without it), the rename.
DWORD PutInPlace(const std::wstring& newFile, const std::wstring& target,
                 const std::wstring& backup) {
    if (IsPlainFile(target)) {
        if (ReplaceFileW(target.c_str(), newFile.c_str(), backup.c_str(),
                         REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
            // Deleting a file that ReplaceFileW itself could move fails only if someone opened it
            // since without leave to delete; the image is in place either way.
            DeleteFileW(backup.c_str());
            return 0;
        }
        const DWORD error = GetLastError();
        switch (error) {
            case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2:
                // The old file is under the backup name and the new one under its own: the old
                // one goes back.
                MoveFileExW(backup.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
                return error;
            case ERROR_UNABLE_TO_MOVE_REPLACEMENT:  // with a backup name: nothing moved
            case ERROR_UNABLE_TO_REMOVE_REPLACED:   // nothing moved
            case ERROR_ACCESS_DENIED:
            case ERROR_SHARING_VIOLATION:
            case ERROR_LOCK_VIOLATION:
                return error;
            default:
                break;
        }
    }
    if (MoveFileExW(newFile.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return 0;
    }
    return GetLastError();
}

// An image viewer, the search indexer or a virus scanner holds a file it has just seen for a
// moment: such a failure is tried again for about a second. Wine reports a held file as access
// denied; a folder at the path is denied for good.
bool MayPassSoon(DWORD error, const std::wstring& target) {
    switch (error) {
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
        case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2:
        case ERROR_UNABLE_TO_REMOVE_REPLACED:
            return true;
        case ERROR_ACCESS_DENIED:
            return !IsFolder(target);
        default:
            return false;
    }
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
    const std::wstring backup = UnforeseeableNameBeside(target, fullPath);
    constexpr ULONGLONG kPatienceMs = 1000;
    constexpr DWORD kPauseMs = 50;
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        const DWORD error = PutInPlace(file.path, target, backup);
        if (error == 0) {
            return;
        }
        if (!MayPassSoon(error, target) || GetTickCount64() - start >= kPatienceMs) {
            DeleteFileW(file.path.c_str());
            ThrowCannotCreate(fullPath, error);
        }
        Sleep(kPauseMs);
    }
}

}  // namespace tavolix
