#pragma once

#include <string>

namespace tavolix {

// The full path of the running program's file, symbolic links resolved, as the system reported it
// the first time it was asked: asked at start-up, it stays the path the program was started from
// when its file is later deleted, replaced or moved. Throws std::filesystem::filesystem_error or
// std::system_error if the system cannot tell (and asks again on the next call).
[[nodiscard]] std::string ProgramFilePath();

}  // namespace tavolix
