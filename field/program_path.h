#pragma once

#include <string>

namespace tavolix {

// The full path of the running program's file, symbolic links resolved, as the system reported it
// the first time it was asked: asked at start-up, it stays the path the program was started from
// when its file is later deleted, replaced or moved. Throws std::filesystem::filesystem_error or
// std::system_error if the system cannot tell (and asks again on the next call).
[[nodiscard]] std::string ProgramFilePath();

#if defined(__linux__)
// The link under /proc that leads to the running program's file: /proc/self/exe, or
// /proc/self/fd/<n> once the program's file is held open as <n> (the program then runs from a copy
// of it, which is what /proc/self/exe names).
[[nodiscard]] std::string ProgramFileLink();

// The program's file is held open as `fd` (O_PATH will do) for the rest of the run: from now on
// its path is read from there. Called before the first ProgramFilePath.
void TakeProgramFileFrom(int fd);
#endif

}  // namespace tavolix
