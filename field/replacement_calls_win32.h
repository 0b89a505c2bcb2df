#pragma once

// The calls by which a written file takes the image's place or, the save failed, goes again, and
// the pause between two tries.
// On Windows they fail in ways Wine never shows (a virus scanner or the indexer holding the old
// image for a moment, a system or file system without the one-step rename), so tests put in calls
// that fail so. The program itself always makes the system's own.

#include <windows.h>

#include <functional>

namespace tavolix {

struct ReplacementCalls {
    // SetFileInformationByHandle with FileRenameInfoEx: the open file gets the name `to`.
    std::function<BOOL(HANDLE file, const wchar_t* to, DWORD flags)> renameFile;
    std::function<BOOL(const wchar_t* from, const wchar_t* to, DWORD flags)>
        moveFile;  // MoveFileExW
    // SetFileInformationByHandle with FileDispositionInfo: the open file goes once its last handle
    // is closed.
    std::function<BOOL(HANDLE file)> removeFile;
    std::function<void(DWORD milliseconds)> pause;  // Sleep
};

// The system's own calls.
[[nodiscard]] ReplacementCalls SystemReplacementCalls();

// The calls the writer makes: the system's own unless a test has put others here.
ReplacementCalls& CurrentReplacementCalls();

}  // namespace tavolix
