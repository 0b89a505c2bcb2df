#pragma once

// A word as a POSIX shell must be given it in a command the program suggests to the user, so that
// the command works when copied into a terminal.

#include <string>
#include <string_view>

namespace tavolix {

// The word as it is where the shell would read it so (letters, digits and / . _ - + , : = @ %
// only); otherwise in single quotes, each single quote of its own as '\''. An empty word is ''.
[[nodiscard]] std::string ShellWord(std::string_view word);

}  // namespace tavolix
