// The file write on Windows: wide-character calls, so that any Unicode path works, and the
// "\\?\" form of the full path, so that a path longer than MAX_PATH works too. The bytes go to
// a new file in the same folder first, which then takes the target's place in one step: a
// failed or interrupted command never leaves the old image half-overwritten. Only where the
// folder takes no new file is the image itself written over.

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>

#include "field/extended_length_path.h"
#include "field/file_error.h"
#include "field/file_handle_win32.h"
#include "field/file_replacement_win32.h"
#include "field/replacement_calls_win32.h"
#include "field/whole_file_write.h"
#include "text/system_error_text.h"
#include "text/utf16.h"

namespace tavolix {
namespace {

// The longest name a folder takes on NTFS, FAT and the usual network file systems, in UTF-16
// units, and what the writer adds to the image's name for a file beside it: ".~" and 16
// hexadecimal digits.
constexpr std::size_t kMaxNameLength = 255;
constexpr std::size_t kSuffixLength = 18;
// Names drawn before the save gives up: 64 random bits meet a file already there only where
// someone is making those names on purpose, and a save must not wait on that for ever.
constexpr int kNameAttempts = 11;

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

// The messages name the full path as the system made it, not as file_error.h's
// CannotCreateFileError expands it: std::filesystem reads a narrow path in the ANSI code page
// (garbling a UTF-8 one) and would bring its whole library into the program.
std::string CannotCreateMessage(const std::wstring& fullPath, std::string_view reason) {
    return CannotCreateFileMessage(Utf8FromWide(fullPath), reason);
}

// The system's text for an error: its own message for a Windows error code, the C library's for
// one of its numbers.
std::string SystemText(std::error_code error) {
    return error.category() == std::system_category()
               ? SystemErrorText(static_cast<DWORD>(error.value()))
               : error.message();
}

FileError CannotCreate(const std::wstring& fullPath, std::error_code error) {
    // NOLINTNEXTLINE(modernize-return-braced-init-list): FileError's constructor is explicit.
    return FileError(CannotCreateMessage(fullPath, SystemText(error)));
}

// The failure, and after it the new file the failed save could not remove, if any: the user is to
// know what was left in the folder.
FileError NamingTheLeftover(const FileError& failure, const std::wstring& leftover,
                            std::error_code removalError) {
    return removalError ? WithLeftover(failure, Utf8FromWide(leftover), SystemText(removalError))
                        : failure;
}

// A full path beside the image that no one can foresee: another user who may write in the folder
// cannot claim it first. rand_s draws from the system's cryptographic generator. The image's
// name is cut, never inside a character, where the whole would pass the longest name allowed.
std::wstring RandomPathBeside(const std::wstring& fullPath, std::error_code& error) {
    const std::size_t nameStart = fullPath.find_last_of(L'\\') + 1;  // 0 when there is none
    std::size_t nameEnd = std::min(fullPath.size(), nameStart + (kMaxNameLength - kSuffixLength));
    if (nameEnd < fullPath.size() && IS_HIGH_SURROGATE(fullPath[nameEnd - 1])) {
        --nameEnd;
    }
    std::wstring path = fullPath.substr(0, nameEnd) + L".~";
    for (int half = 0; half < 2; ++half) {
        unsigned int random = 0;
        if (const errno_t drawError = rand_s(&random); drawError != 0) {
            error = {drawError, std::generic_category()};
            return {};
        }
        for (int shift = 28; shift >= 0; shift -= 4) {
            path += L"0123456789abcdef"[(random >> shift) & 0xFu];
        }
    }
    return path;
}

struct NewFile {
    std::wstring path;  // the full path, as messages name it
    FileHandle handle;
};

// A file in the image's folder, so that it takes the image's place within one volume. Its handle
// renames or removes it (DELETE), tells it from another file (FILE_READ_ATTRIBUTES) and takes the
// image's security (READ_CONTROL, WRITE_DAC, WRITE_OWNER) and attributes (in GENERIC_WRITE): the
// maker of a file is granted every right it asks for as it creates it, whatever the folder passes
// on. No other program may open it meanwhile but to delete it, as the move by name where the
// system cannot rename by handle does.
std::error_code CreateFileBeside(const std::wstring& fullPath, NewFile& file) {
    for (int attempt = 1;; ++attempt) {
        std::error_code error;
        std::wstring path = RandomPathBeside(fullPath, error);
        if (error) {
            return error;
        }
        HANDLE handle = replacement_calls::CreateNew(
            ExtendedLengthPath(path).c_str(),
            GENERIC_WRITE | DELETE | FILE_READ_ATTRIBUTES | READ_CONTROL | WRITE_DAC | WRITE_OWNER,
            FILE_SHARE_DELETE, CREATE_NEW, FILE_ATTRIBUTE_NORMAL);
        if (handle != INVALID_HANDLE_VALUE) {
            file = {std::move(path), FileHandle(handle)};
            return {};
        }
        error = LastSystemError();
        if (error.value() != ERROR_FILE_EXISTS || attempt == kNameAttempts) {
            return error;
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

// The bytes written through the handle on the disk, not only in the system's cache.
bool Flushed(HANDLE file) {
    return replacement_calls::Flush(file) != 0;
}

bool MovePointer(HANDLE file, ULONGLONG offset) {
    LARGE_INTEGER to{};
    to.QuadPart = static_cast<LONGLONG>(offset);
    return SetFilePointerEx(file, to, nullptr, FILE_BEGIN) != 0;
}

// Writes the bytes over the file's old contents. What goes past the old end is written first and
// flushed, so that the room for the new length is taken before any old byte is overwritten: a
// full disk fails then, and the file is cut back to its old length. (Setting the end of file
// alone takes no room where files grow sparse.)
std::error_code WriteOver(HANDLE file, ULONGLONG oldLength, std::span<const std::uint8_t> bytes) {
    const auto overwritten = static_cast<std::size_t>(std::min<ULONGLONG>(oldLength, bytes.size()));
    if (bytes.size() > overwritten &&
        (!MovePointer(file, oldLength) || !WriteAll(file, bytes.subspan(overwritten)) ||
         !Flushed(file))) {
        const std::error_code error = LastSystemError();
        if (MovePointer(file, oldLength)) {
            SetEndOfFile(file);
        }
        return error;
    }
    return MovePointer(file, 0) && WriteAll(file, bytes.first(overwritten)) &&
                   MovePointer(file, bytes.size()) && SetEndOfFile(file) && Flushed(file)
               ? std::error_code()
               : LastSystemError();
}

// The image to write in place, where the folder refuses new files yet the image itself may be
// written (the user's own image in a folder the user may not change). A link is opened as itself
// and refused: it is never written through. `creationError` is what the folder said, the error
// where nothing writable is there.
FileHandle OpenImageToRewrite(const std::wstring& fullPath, std::error_code creationError,
                              ULONGLONG& oldLength, std::error_code& error) {
    const std::wstring target = ExtendedLengthPath(fullPath);
    FileHandle image;
    error = RetryWhileTransient(
        [&]() -> std::error_code {
            HANDLE handle = CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
            if (handle == INVALID_HANDLE_VALUE) {
                return LastSystemError();
            }
            image.reset(handle);
            return {};
        },
        [](std::error_code tried) {
            return tried.value() == ERROR_SHARING_VIOLATION || tried.value() == ERROR_LOCK_VIOLATION;
        });
    if (error) {
        if (error.value() == ERROR_FILE_NOT_FOUND) {
            error = creationError;
        }
        return {};
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(image.get(), &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
        error = creationError;
        return {};
    }
    // A file with a second name (a hard link someone may have planted) is someone else's file
    // too: writing it in place would write theirs.
    if (info.nNumberOfLinks != 1) {
        error = {ERROR_ACCESS_DENIED, std::system_category()};
        return {};
    }
    oldLength = (ULONGLONG{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    return image;
}

}  // namespace

void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::wstring fullPath = FullPath(WideFromUtf8(path));

    NewFile file;
    if (const std::error_code error = CreateFileBeside(fullPath, file); error) {
        // Refused by the folder's rights alone; any other reason (a full disk above all) keeps
        // the image as it is. Written in place, a failed write (a drive gone in the middle) still
        // loses the old contents.
        if (error.value() == ERROR_ACCESS_DENIED && error.category() == std::system_category()) {
            std::error_code openError;
            ULONGLONG oldLength = 0;
            FileHandle image = OpenImageToRewrite(fullPath, error, oldLength, openError);
            if (openError) {
                throw CannotCreate(fullPath, openError);
            }
            if (WriteOver(image.get(), oldLength, bytes) || CloseHandle(image.release()) == 0) {
                throw StreamWriteError();
            }
            return;
        }
        throw CannotCreate(fullPath, error);
    }
    const std::wstring target = ExtendedLengthPath(fullPath);
    // Written in full and on the disk before it takes the old file's place.
    if (!WriteAll(file.handle.get(), bytes) || !Flushed(file.handle.get())) {
        const std::error_code removalError = RemoveNewFile(file.handle.get(), target);
        file.handle.reset();
        throw NamingTheLeftover(StreamWriteError(), file.path, removalError);
    }

    if (const std::error_code error =
            PutInPlace(file.handle.get(), ExtendedLengthPath(file.path), target);
        error) {
        const std::error_code removalError = RemoveNewFile(file.handle.get(), target);
        file.handle.reset();  // the new file goes with its last handle
        throw NamingTheLeftover(CannotCreate(fullPath, error), file.path, removalError);
    }
    if (CloseHandle(file.handle.release()) == 0) {
        throw StreamWriteError();
    }
}

}  // namespace tavolix
