#pragma once

// The calls by which a new file is made beside the image, goes to the disk, and takes the image's
// place or, the save failed, goes again, and the pause between two tries.
// On Windows they fail in ways Wine never shows (a virus scanner or the indexer holding the old
// image for a moment, a system or file system without the one-step rename, a folder that refuses
// new files, as Wine never does for root), so tests put in calls that fail so, or that note when
// each is made. The program itself always makes the system's own.

#include <windows.h>

#include <functional>

namespace tavolix {

struct ReplacementCalls {
    // CreateFileW of the new file beside the image, without security attributes or template.
    std::function<HANDLE(const wchar_t* path, DWORD access, DWORD share, DWORD creation,
                         DWORD flags)>
        createFile;
    // FlushFileBuffers: the new file on the disk before it takes the image's name; written in
    // place, the image's reserved tail before any old byte is overwritten, and the whole image
    // before the save reports success.
    std::function<BOOL(HANDLE file)> flushFile;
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
