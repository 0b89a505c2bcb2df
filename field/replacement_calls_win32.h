#pragma once

// The system calls by which the writer makes a new file beside the image, puts it on the disk,
// gives it the image's place or, the save failed, removes it again, and pauses between two tries.

#include <windows.h>

namespace tavolix::replacement_calls {

// CreateFileW of the new file beside the image, without security attributes or template.
HANDLE CreateNew(const wchar_t* path, DWORD access, DWORD share, DWORD creation, DWORD flags);
// FlushFileBuffers: the new file on the disk before it takes the image's name; written in place,
// the image's reserved tail before any old byte is overwritten, and the whole image before the
// save reports success.
BOOL Flush(HANDLE file);
// SetFileInformationByHandle with FileRenameInfoEx: the open file gets the name `to`.
BOOL RenameOpen(HANDLE file, const wchar_t* to, DWORD flags);
// MoveFileExW.
BOOL MoveByName(const wchar_t* from, const wchar_t* to, DWORD flags);
// SetFileInformationByHandle with FileDispositionInfo: the open file goes once its last handle is
// closed.
BOOL RemoveOpen(HANDLE file);
// Sleep.
void Pause(DWORD milliseconds);

}  // namespace tavolix::replacement_calls
