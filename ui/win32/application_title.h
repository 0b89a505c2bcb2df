#pragma once

#include <string>
#include <string_view>

namespace tavolix::win32 {

// The application's title: the program file's name up to its first "." (C:\Tools\board.exe
// gives "board").
[[nodiscard]] std::string TitleFromProgramPath(std::string_view programPath);

// The running program's title; it titles the error boxes.
[[nodiscard]] const std::string& ApplicationTitle();

}  // namespace tavolix::win32
