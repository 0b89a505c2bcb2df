#pragma once

// Putting a written file in the image's place on Windows, and removing a file, each tried again
// for about a second while another program (an image viewer, the indexer, a virus scanner) holds
// one of the files. Paths are in the "\\?\" form.

#include <windows.h>

#include <functional>
#include <string>

namespace tavolix {

// Gives the new file, open as `newFile` (with DELETE, WRITE_DAC and FILE_WRITE_ATTRIBUTES, others
// let to delete it) under `newPath`, the name `target` in one step: at every instant `target`
// names the old image or the new file. An existing image first passes its DACL, its owner where
// the user may set it, and its attributes to the new file; where it cannot, nothing is renamed.
// 0 once the new file has the name, else the error that stopped it, with the old image at its
// path as it was.
[[nodiscard]] DWORD PutInPlace(HANDLE newFile, const std::wstring& newPath,
                               const std::wstring& target);

// Removes the file: 0 once it is gone (or was never there), else the error that kept it.
[[nodiscard]] DWORD RemoveFile(const std::wstring& path);

// Runs `attempt` until it gives 0 or an error `mayPassSoon` does not wait for, pausing between
// tries for about a second in all; the last error.
DWORD TriedForAMoment(const std::function<DWORD()>& attempt,
                      const std::function<bool(DWORD)>& mayPassSoon);

}  // namespace tavolix
