#include "ui/core/shell_word.h"

#include <algorithm>

namespace tavolix {

namespace {

// Not the locale's classes: every byte of a UTF-8 name outside ASCII is quoted.
bool ReadAsItIs(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("/._-+,:=@%").find(c) != std::string_view::npos;
}

}  // namespace

std::string ShellWord(std::string_view word) {
    if (!word.empty() && std::all_of(word.begin(), word.end(), ReadAsItIs)) {
        return std::string(word);
    }
    // Inside single quotes the shell takes every byte as it is but the single quote, which ends
    // them: it is closed, given escaped and opened again.
    std::string quoted = "'";
    for (const char c : word) {
        if (c == '\'') {
            quoted += R"('\'')";
        } else {
            quoted += c;
        }
    }
    quoted += '\'';
    return quoted;
}

}  // namespace tavolix
