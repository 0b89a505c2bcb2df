#pragma once

// Putting a written file in the image's place on Windows, tried again for about a second while
// another program (an image viewer, the indexer, a virus scanner) holds one of the files, and
// removing it again where that fails. Paths are in the "\\?\" form.

#include <windows.h>

#include <functional>
#include <string>
#include <system_error>

namespace tavolix {

// Gives the new file, open as `newFile` (with DELETE, WRITE_DAC, WRITE_OWNER and
// FILE_WRITE_ATTRIBUTES, others let to delete it) under `newPath`, the name `target` in one step:
// at every instant `target` names the old image or the new file. An existing image first passes
// its DACL, its owner where the user may set it, and its attributes to the new file; where it
// cannot, nothing is renamed. Where an error stops it, the old image is at its path as it was.
[[nodiscard]] std::error_code PutInPlace(HANDLE newFile, const std::wstring& newPath,
                                         const std::wstring& target);

// Removes the new file, open as `newFile` (with DELETE, FILE_READ_ATTRIBUTES and
// FILE_WRITE_ATTRIBUTES), that a failed save leaves: through its handle, so that it is this very
// file wherever it now stands, never one another user has put under its name meanwhile. It goes as
// its last handle is closed, at once unless another program has it open too. Where `target` names
// it after all (a rename that took place and still reported an error), it is the image and stays.
[[nodiscard]] std::error_code RemoveNewFile(HANDLE newFile, const std::wstring& target);

// Runs `attempt` until it succeeds or gives an error that `isTransient` says the next try will
// not pass, pausing between tries for about a second in all; the last error.
std::error_code RetryWhileTransient(const std::function<std::error_code()>& attempt,
                                    const std::function<bool(std::error_code)>& isTransient);

// The error GetLastError() tells.
[[nodiscard]] std::error_code LastSystemError();

}  // namespace tavolix
