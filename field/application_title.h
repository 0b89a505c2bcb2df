#pragma once

#include <string>
#include <string_view>

namespace tavolix {

// The program file's name up to its first ".": /opt/board.exe and /opt/board.tar.gz are both
// titled "board". The title names the program's error boxes.
[[nodiscard]] std::string TitleFromProgramPath(std::string_view programPath);

// The title of the running program, worked out once from its own file's path.
[[nodiscard]] const std::string& ApplicationTitle();

}  // namespace tavolix
