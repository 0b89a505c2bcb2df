#include "field/replacement_calls_win32.h"

#include "field/replacement_calls_win32_for_testing.h"

#include <cstddef>
#include <cstring>
#include <cwchar>
#include <vector>

namespace tavolix {
namespace {

// FILE_INFO_BY_HANDLE_CLASS's FileRenameInfoEx, the 23rd of its values. MinGW-w64's header
// declares it only under a version test no _WIN32_WINNT passes.
constexpr auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);

BOOL RenameOpenFile(HANDLE file, const wchar_t* to, DWORD flags) {
    const std::size_t nameBytes = std::wcslen(to) * sizeof(wchar_t);
    // The structure with the name in place of its one-character array, and its terminator: the
    // length counts the name's bytes without it, yet some of the system's paths read up to it.
    std::vector<std::byte> buffer(offsetof(FILE_RENAME_INFO, FileName) + nameBytes +
                                  sizeof(wchar_t));
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->Flags = flags;
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(nameBytes);
    std::memcpy(info->FileName, to, nameBytes + sizeof(wchar_t));
    return SetFileInformationByHandle(file, kFileRenameInfoEx, info,
                                      static_cast<DWORD>(buffer.size()));
}

}  // namespace

ReplacementCalls SystemReplacementCalls() {
    return {
        .createFile =
            [](const wchar_t* path, DWORD access, DWORD share, DWORD creation, DWORD flags) {
                return CreateFileW(path, access, share, nullptr, creation, flags, nullptr);
            },
        .flushFile = [](HANDLE file) { return FlushFileBuffers(file); },
        .renameFile = RenameOpenFile,
        .moveFile = [](const wchar_t* from, const wchar_t* to,
                       DWORD flags) { return MoveFileExW(from, to, flags); },
        .removeFile =
            [](HANDLE file) {
                FILE_DISPOSITION_INFO disposition{};
                disposition.DeleteFile = TRUE;
                return SetFileInformationByHandle(file, FileDispositionInfo, &disposition,
                                                  sizeof disposition);
            },
        .pause = [](DWORD milliseconds) { Sleep(milliseconds); },
    };
}

ReplacementCalls& CurrentReplacementCalls() {
    static ReplacementCalls calls = SystemReplacementCalls();
    return calls;
}

namespace replacement_calls {

HANDLE CreateNew(const wchar_t* path, DWORD access, DWORD share, DWORD creation, DWORD flags) {
    return CurrentReplacementCalls().createFile(path, access, share, creation, flags);
}

BOOL Flush(HANDLE file) {
    return CurrentReplacementCalls().flushFile(file);
}

BOOL RenameOpen(HANDLE file, const wchar_t* to, DWORD flags) {
    return CurrentReplacementCalls().renameFile(file, to, flags);
}

BOOL MoveByName(const wchar_t* from, const wchar_t* to, DWORD flags) {
    return CurrentReplacementCalls().moveFile(from, to, flags);
}

BOOL RemoveOpen(HANDLE file) {
    return CurrentReplacementCalls().removeFile(file);
}

void Pause(DWORD milliseconds) {
    CurrentReplacementCalls().pause(milliseconds);
}

}  // namespace replacement_calls

}  // namespace tavolix
