#pragma once

// The writer's replacement calls as a table that tests change: they fail in ways a test cannot
// bring about at will (a virus scanner or the indexer holding the old image for a moment, a
// system or file system without the one-step rename, a folder that refuses new files to a user
// with every right), so tests put in calls that fail so, or that note when each is made.

#include <windows.h>

#include <functional>

namespace tavolix {

// One member for each call of replacement_calls_win32.h, of the same name and meaning.
struct ReplacementCalls {
    std::function<HANDLE(const wchar_t* path, DWORD access, DWORD share, DWORD creation,
                         DWORD flags)>
        createFile;
    std::function<BOOL(HANDLE file)> flushFile;
    std::function<BOOL(HANDLE file, const wchar_t* to, DWORD flags)> renameFile;
    std::function<BOOL(const wchar_t* from, const wchar_t* to, DWORD flags)> moveFile;
    std::function<BOOL(HANDLE file)> removeFile;
    std::function<void(DWORD milliseconds)> pause;
};

// The system's own calls.
[[nodiscard]] ReplacementCalls SystemReplacementCalls();

// The calls the writer makes: the system's own until a test puts others here.
ReplacementCalls& CurrentReplacementCalls();

}  // namespace tavolix
