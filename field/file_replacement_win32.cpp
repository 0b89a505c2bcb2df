#include "field/file_replacement_win32.h"

#include "field/replacement_calls_win32.h"

namespace tavolix {
namespace {

// About a second in all: long enough for a viewer or a scanner to let go of a file it has just
// seen, short enough that a file held for good is soon reported.
constexpr int kTries = 20;
constexpr DWORD kPauseMs = 50;

enum class AtPath { kNothing, kFile, kFolder, kLink };

// A link or any other reparse point is looked at as it stands, never followed.
AtPath WhatIsAt(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return AtPath::kNothing;  // or a path the move below reports on
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return AtPath::kFolder;
    }
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? AtPath::kLink : AtPath::kFile;
}

// Errors that another program's hold on a file gives, and those of a path that changed between
// the look at it and the call: the next try may pass. ReplaceFileW's own three leave both files
// under their names, as its documentation says (the third once the image is moved back). Wine
// reports a held file as access denied, as Windows does one being deleted; a folder is denied for
// good.
bool MayPassSoon(DWORD error, const std::wstring& path) {
    switch (error) {
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_UNABLE_TO_REMOVE_REPLACED:
        case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
        case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2:
        case ERROR_FILE_NOT_FOUND:  // the image went away since it was looked at
        case ERROR_ALREADY_EXISTS:  // a file came since: the next try replaces it
        case ERROR_FILE_EXISTS:
            return true;
        case ERROR_ACCESS_DENIED:
            return WhatIsAt(path) != AtPath::kFolder;
        default:
            return false;
    }
}

DWORD Moved(const std::wstring& from, const std::wstring& to, DWORD flags) {
    return CurrentReplacementCalls().moveFile(from.c_str(), to.c_str(), flags) ? 0 : GetLastError();
}

// One try: 0, or the error that stopped it.
DWORD TryPutInPlace(const std::wstring& newFile, const std::wstring& target,
                    const std::wstring& backup) {
    switch (WhatIsAt(target)) {
        case AtPath::kFile:
            // ReplaceFileW alone, whatever its error: a rename in its place would give the new
            // file the folder's inherited security, which may be wider than the image's. Every
            // error it documents but ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 leaves both files under
            // their own names, so refusing keeps the old image.
            return CurrentReplacementCalls().replaceFile(target.c_str(), newFile.c_str(),
                                                         backup.c_str())
                       ? 0
                       : GetLastError();
        case AtPath::kFolder:
            // What the system says for a folder opened as a file; MoveFileExW may not replace one.
            return ERROR_ACCESS_DENIED;
        case AtPath::kLink:
            // The link itself is replaced; what it points to is left alone.
            return Moved(newFile, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        case AtPath::kNothing:
            // Without leave to replace: a file that has come since is replaced on the next try,
            // keeping its security.
            return Moved(newFile, target, MOVEFILE_WRITE_THROUGH);
    }
    return ERROR_INVALID_FUNCTION;
}

}  // namespace

DWORD TriedForAMoment(const std::function<DWORD()>& attempt,
                      const std::function<bool(DWORD)>& mayPassSoon) {
    for (int tries = 1;; ++tries) {
        const DWORD error = attempt();
        if (error == 0 || tries == kTries || !mayPassSoon(error)) {
            return error;
        }
        CurrentReplacementCalls().pause(kPauseMs);
    }
}

Replacement PutInPlace(const std::wstring& newFile, const std::wstring& target,
                       const std::wstring& backup) {
    Replacement result;
    TriedForAMoment(
        [&]() -> DWORD {
            if (!result.imageAtBackup) {
                result.error = TryPutInPlace(newFile, target, backup);
                result.imageAtBackup = result.error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2;
            }
            // The old image goes back to its name before anything else is tried: with the path
            // empty, the next try would take the new file for a new image and drop the old one's
            // security.
            if (result.imageAtBackup) {
                if (!CurrentReplacementCalls().moveFile(backup.c_str(), target.c_str(),
                                                        MOVEFILE_WRITE_THROUGH)) {
                    return GetLastError();
                }
                result.imageAtBackup = false;
                // Both files are back under their own names: the state, and the system's text,
                // of a replacement file that could not be renamed.
                result.error = ERROR_UNABLE_TO_MOVE_REPLACEMENT;
            }
            return result.error;
        },
        [&](DWORD error) { return MayPassSoon(error, target); });
    return result;
}

DWORD RemoveFile(const std::wstring& path) {
    return TriedForAMoment(
        [&]() -> DWORD {
            if (CurrentReplacementCalls().deleteFile(path.c_str())) {
                return 0;
            }
            const DWORD error = GetLastError();
            return error == ERROR_FILE_NOT_FOUND ? 0 : error;
        },
        [&](DWORD error) { return MayPassSoon(error, path); });
}

}  // namespace tavolix
