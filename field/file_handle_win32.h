#pragma once

#include <windows.h>

#include <memory>

namespace tavolix {

// Owns a file handle from CreateFileW or ReOpenFile, closed once.
struct FileHandleCloser {
    using pointer = HANDLE;
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using FileHandle = std::unique_ptr<void, FileHandleCloser>;

}  // namespace tavolix
