#include "field/file_replacement_win32.h"

#include <aclapi.h>

#include <memory>

#include "field/file_handle_win32.h"
#include "field/replacement_calls_win32.h"

namespace tavolix {
namespace {

// About a second in all: long enough for a viewer or a scanner to let go of a file it has just
// seen, short enough that a file held for good is soon reported.
constexpr int kTries = 20;
constexpr DWORD kPauseMs = 50;

// The attributes the image passes to the new file; the others belong to the file system.
constexpr DWORD kCarriedAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                     FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                     FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Owns what CreateFileW or ReOpenFile gave: empty where they failed, the error left as it was.
FileHandle Opened(HANDLE handle) {
    return FileHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

struct LocalFreer {
    void operator()(void* memory) const { LocalFree(memory); }
};
// A security descriptor GetSecurityInfo made, the SIDs and ACLs it names inside it.
using SecurityDescriptor = std::unique_ptr<void, LocalFreer>;

enum class AtPath { kNothing, kFile, kFolder, kLink };

// Whether `path` names the open file itself (a link there is not followed): the same volume serial
// number and file ID.
bool Names(const std::wstring& path, HANDLE file) {
    const FileHandle atPath = Opened(CreateFileW(
        path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    BY_HANDLE_FILE_INFORMATION named{};
    BY_HANDLE_FILE_INFORMATION open{};
    return atPath && GetFileInformationByHandle(atPath.get(), &named) &&
           GetFileInformationByHandle(file, &open) &&
           named.dwVolumeSerialNumber == open.dwVolumeSerialNumber &&
           named.nFileIndexHigh == open.nFileIndexHigh && named.nFileIndexLow == open.nFileIndexLow;
}

// A link or any other reparse point is looked at as it stands, never followed.
AtPath WhatIsAt(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return AtPath::kNothing;  // or a path the rename below reports on
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return AtPath::kFolder;
    }
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? AtPath::kLink : AtPath::kFile;
}

// A folder, or a read-only file: neither rename replaces one, however often it is asked.
bool DeniedForGood(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0;
}

// Errors that another program's hold on a file gives, and those of a path that changed between
// the look at it and the call: the next try may pass. A hold can show as access denied: the move
// by name onto a file that is open anywhere (on some systems, open without leave to delete), a
// file being deleted.
bool IsTransientReplacementError(DWORD error, const std::wstring& path) {
    switch (error) {
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_FILE_NOT_FOUND:  // the image went away since it was looked at
        case ERROR_ALREADY_EXISTS:  // a file came since: the next try replaces it
        case ERROR_FILE_EXISTS:
            return true;
        case ERROR_ACCESS_DENIED:
            return !DeniedForGood(path);
        default:
            return false;
    }
}

std::error_code SystemError(DWORD error) {
    return {static_cast<int>(error), std::system_category()};
}

// What SetFileInformationByHandle gives where FileRenameInfoEx is not offered: Windows before
// 10 1607 does not know the class (STATUS_INVALID_INFO_CLASS, ERROR_INVALID_PARAMETER), and a
// file system without it (FAT, exFAT, many network ones) answers STATUS_NOT_SUPPORTED or
// STATUS_NOT_IMPLEMENTED (ERROR_NOT_SUPPORTED, ERROR_INVALID_FUNCTION).
bool OneStepRenameUnavailable(DWORD error) {
    return error == ERROR_INVALID_PARAMETER || error == ERROR_NOT_SUPPORTED ||
           error == ERROR_INVALID_FUNCTION;
}

// The owner the user may give: where the image is another's and the user may not make it so (a
// SID the user may not assign, SeRestorePrivilege not enabled), the new file stays the user's own,
// as a file the user writes anew would. The new file's handle holds WRITE_OWNER: a file's maker is
// granted whatever it asks for as it creates the file, whatever the folder passes on.
std::error_code PassOnOwner(HANDLE newFile, PSID owner) {
    PSID ownOwner = nullptr;
    PSECURITY_DESCRIPTOR ownDescriptor = nullptr;
    if (const DWORD error = GetSecurityInfo(newFile, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION,
                                            &ownOwner, nullptr, nullptr, nullptr, &ownDescriptor);
        error != ERROR_SUCCESS) {
        return SystemError(error);
    }
    const SecurityDescriptor ownHeld(ownDescriptor);
    if (owner == nullptr || EqualSid(owner, ownOwner)) {
        return {};
    }
    const DWORD error = SetSecurityInfo(newFile, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, owner,
                                        nullptr, nullptr, nullptr);
    return error == ERROR_INVALID_OWNER || error == ERROR_PRIVILEGE_NOT_HELD ? std::error_code()
                                                                             : SystemError(error);
}

// Gives the new file the image's DACL, owner and attributes before it takes the image's name, so
// that a save leaves who may use the image as it was; any refusal stops the save, so that the
// image never loses its security unseen. READ_CONTROL opens no data, so another program's hold
// on the image does not stand in the way.
std::error_code PassOnImage(HANDLE newFile, const std::wstring& target) {
    const FileHandle image =
        Opened(CreateFileW(target.c_str(), READ_CONTROL | FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!image) {
        return LastSystemError();
    }
    PSID owner = nullptr;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (const DWORD error = GetSecurityInfo(image.get(), SE_FILE_OBJECT,
                                            OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                            &owner, nullptr, &dacl, nullptr, &descriptor);
        error != ERROR_SUCCESS) {
        return SystemError(error);
    }
    const SecurityDescriptor held(descriptor);
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (!GetSecurityDescriptorControl(descriptor, &control, &revision)) {
        return LastSystemError();
    }
    if (const std::error_code error = PassOnOwner(newFile, owner); error) {
        return error;
    }
    // The image's own ACEs, with those it inherits from the folder (the same folder, so the same
    // ones) or, where it inherits none, protected as it is. A null DACL stays null.
    const SECURITY_INFORMATION inheritance = (control & SE_DACL_PROTECTED) != 0
                                                 ? PROTECTED_DACL_SECURITY_INFORMATION
                                                 : UNPROTECTED_DACL_SECURITY_INFORMATION;
    if (const DWORD error =
            SetSecurityInfo(newFile, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | inheritance,
                            nullptr, nullptr, dacl, nullptr);
        error != ERROR_SUCCESS) {
        return SystemError(error);
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(image.get(), &info)) {
        return LastSystemError();
    }
    // Times of 0 stay as they are; attributes of 0 would too, so none is FILE_ATTRIBUTE_NORMAL.
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = info.dwFileAttributes & kCarriedAttributes;
    if (basic.FileAttributes == 0) {
        basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    }
    return SetFileInformationByHandle(newFile, FileBasicInfo, &basic, sizeof basic) != 0
               ? std::error_code()
               : LastSystemError();
}

// The new file takes the name in one step, replacing what is there only when `replace` says so.
// FileRenameInfoEx renames the open file itself (its handle holds DELETE): with
// FILE_RENAME_FLAG_REPLACE_IF_EXISTS the file at the name is replaced, and with
// FILE_RENAME_FLAG_POSIX_SEMANTICS even while other programs have it open, their handles staying
// on the old image; one that holds it without leave to delete still refuses (a sharing
// violation), and is waited for. Where the system or the file system lacks it, MoveFileExW
// within the folder is one rename too (no copy; MOVEFILE_WRITE_THROUGH returns only once it is
// done), and `oneStepUnavailable` keeps the rest of the save from asking again. It opens the new
// file by name, so the DACL passed on must let the user delete it, as replacing the image asks of
// the image's own in any case.
std::error_code Renamed(HANDLE newFile, const std::wstring& newPath, const std::wstring& target,
                        bool replace, bool& oneStepUnavailable) {
    if (!oneStepUnavailable) {
        const DWORD flags =
            FILE_RENAME_FLAG_POSIX_SEMANTICS | (replace ? FILE_RENAME_FLAG_REPLACE_IF_EXISTS : 0);
        if (replacement_calls::RenameOpen(newFile, target.c_str(), flags)) {
            return {};
        }
        const DWORD error = GetLastError();
        if (!OneStepRenameUnavailable(error)) {
            return SystemError(error);
        }
        oneStepUnavailable = true;
    }
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    return replacement_calls::MoveByName(newPath.c_str(), target.c_str(), flags)
               ? std::error_code()
               : LastSystemError();
}

// One try.
std::error_code TryPutInPlace(HANDLE newFile, const std::wstring& newPath,
                              const std::wstring& target, bool& oneStepUnavailable) {
    switch (WhatIsAt(target)) {
        case AtPath::kFile:
            if (const std::error_code error = PassOnImage(newFile, target); error) {
                return error;
            }
            return Renamed(newFile, newPath, target, true, oneStepUnavailable);
        case AtPath::kFolder:
            // What the system says for a folder opened as a file; neither rename replaces one.
            return SystemError(ERROR_ACCESS_DENIED);
        case AtPath::kLink:
            // The link itself is replaced; what it points to is left alone.
            return Renamed(newFile, newPath, target, true, oneStepUnavailable);
        case AtPath::kNothing:
            // Without leave to replace: a file that has come since is replaced on the next try,
            // after passing on its security.
            return Renamed(newFile, newPath, target, false, oneStepUnavailable);
    }
    return SystemError(ERROR_INVALID_FUNCTION);
}

}  // namespace

std::error_code LastSystemError() {
    return SystemError(GetLastError());
}

std::error_code RetryWhileTransient(const std::function<std::error_code()>& attempt,
                                    const std::function<bool(std::error_code)>& isTransient) {
    for (int tries = 1;; ++tries) {
        const std::error_code error = attempt();
        if (!error || tries == kTries || !isTransient(error)) {
            return error;
        }
        replacement_calls::Pause(kPauseMs);
    }
}

std::error_code PutInPlace(HANDLE newFile, const std::wstring& newPath,
                           const std::wstring& target) {
    bool oneStepUnavailable = false;
    return RetryWhileTransient(
        [&] { return TryPutInPlace(newFile, newPath, target, oneStepUnavailable); },
        [&](std::error_code error) {
            return IsTransientReplacementError(static_cast<DWORD>(error.value()), target);
        });
}

std::error_code RemoveNewFile(HANDLE newFile, const std::wstring& target) {
    if (Names(target, newFile)) {
        return {};
    }
    // A read-only attribute passed on would keep it; where this fails, the removal says so.
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    static_cast<void>(SetFileInformationByHandle(newFile, FileBasicInfo, &basic, sizeof basic));
    // By the handle, which was given DELETE as the file was made: the path may name another file
    // by now, and the file's DACL, the image's since it was passed on, need not let the user
    // delete it by name.
    return replacement_calls::RemoveOpen(newFile) ? std::error_code() : LastSystemError();
}

}  // namespace tavolix
