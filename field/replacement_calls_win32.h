#pragma once

// The calls by which a written file takes the image's place, and the pause between two tries.
// On Windows they fail in ways Wine never shows (a virus scanner or the indexer holding the old
// image or its backup for a moment), so tests put in calls that fail so. The program itself always
// makes the system's own.

#include <windows.h>

#include <functional>

namespace tavolix {

struct ReplacementCalls {
    // ReplaceFileW with the flags the writer gives it.
    std::function<BOOL(const wchar_t* replaced, const wchar_t* replacement, const wchar_t* backup)>
        replaceFile;
    std::function<BOOL(const wchar_t* from, const wchar_t* to, DWORD flags)>
        moveFile;                                         // MoveFileExW
    std::function<BOOL(const wchar_t* path)> deleteFile;  // DeleteFileW
    std::function<void(DWORD milliseconds)> pause;        // Sleep
};

// The system's own calls.
[[nodiscard]] ReplacementCalls SystemReplacementCalls();

// The calls the writer makes: the system's own unless a test has put others here.
ReplacementCalls& CurrentReplacementCalls();

}  // namespace tavolix
