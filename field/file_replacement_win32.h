#pragma once

// Putting a written file in the image's place on Windows, and removing a file, each tried again
// for about a second while another program (an image viewer, the indexer, a virus scanner) holds
// one of the files. Paths are in the "\\?\" form.

#include <windows.h>

#include <functional>
#include <string>

namespace tavolix {

struct Replacement {
    // 0 once the new file has the image's name; else the error that stopped it.
    DWORD error = 0;
    // The old image is still under the backup name, and the new file under its own: the image's
    // path is empty.
    bool imageAtBackup = false;
};

// Gives `newFile` the name `target`. An existing image is replaced by ReplaceFileW, which keeps
// its security and attributes and moves it to `backup` first; the caller removes `backup` after a
// success. A failure leaves the old image at its path, unless imageAtBackup says otherwise.
[[nodiscard]] Replacement PutInPlace(const std::wstring& newFile, const std::wstring& target,
                                     const std::wstring& backup);

// Removes the file: 0 once it is gone (or was never there), else the error that kept it.
[[nodiscard]] DWORD RemoveFile(const std::wstring& path);

// Runs `attempt` until it gives 0 or an error `mayPassSoon` does not wait for, pausing between
// tries for about a second in all; the last error.
DWORD TriedForAMoment(const std::function<DWORD()>& attempt,
                      const std::function<bool(DWORD)>& mayPassSoon);

}  // namespace tavolix
