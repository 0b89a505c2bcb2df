#include "field/replacement_calls_win32.h"

namespace tavolix {

ReplacementCalls SystemReplacementCalls() {
    return {
        .replaceFile =
            [](const wchar_t* replaced, const wchar_t* replacement, const wchar_t* backup) {
                // No flag to ignore merge errors: with it, the replace succeeds without the old
                // image's ACLs where they cannot be merged, and the image would lose its
                // security unseen. Without it, the save fails and the old image stays.
                return ReplaceFileW(replaced, replacement, backup, 0, nullptr, nullptr);
            },
        .moveFile = [](const wchar_t* from, const wchar_t* to,
                       DWORD flags) { return MoveFileExW(from, to, flags); },
        .deleteFile = [](const wchar_t* path) { return DeleteFileW(path); },
        .pause = [](DWORD milliseconds) { Sleep(milliseconds); },
    };
}

ReplacementCalls& CurrentReplacementCalls() {
    static ReplacementCalls calls = SystemReplacementCalls();
    return calls;
}

}  // namespace tavolix
