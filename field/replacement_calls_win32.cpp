#include "field/replacement_calls_win32.h"

namespace tavolix {

ReplacementCalls SystemReplacementCalls() {
    return {
        .replaceFile =
            [](const wchar_t* replaced, const wchar_t* replacement, const wchar_t* backup) {
                // Merge errors (a file system without streams or compression) are no reason to
                // keep the old image; the security descriptor is ours to merge: the writer owns
                // the new file.
                return ReplaceFileW(replaced, replacement, backup, REPLACEFILE_IGNORE_MERGE_ERRORS,
                                    nullptr, nullptr);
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
