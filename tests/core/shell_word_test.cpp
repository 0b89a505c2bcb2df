#include "ui/core/shell_word.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace tavolix {
namespace {

struct WordCase {
    const char* name;
    std::string_view word;
    std::string_view shellWord;
};

constexpr WordCase kCases[] = {
    {"a plain path", "/root/tavolix/build/release/app/tavolix",
     "/root/tavolix/build/release/app/tavolix"},
    {"every character read as it is", "aZ09/._-+,:=@%", "aZ09/._-+,:=@%"},
    {"empty", "", "''"},
    {"a space", "/opt/my tools/tavolix", "'/opt/my tools/tavolix'"},
    {"a single quote", "/home/o'brien/tavolix", R"('/home/o'\''brien/tavolix')"},
    {"only single quotes", "''", R"(''\'''\''')"},
    {"a dollar, not expanded", "/tmp/$HOME/tavolix", "'/tmp/$HOME/tavolix'"},
    {"double quotes and a backslash", R"(/a"b\c)", R"('/a"b\c')"},
    {"a backquote", "/a`id`", "'/a`id`'"},
    {"globs", "/a/*?[x]", "'/a/*?[x]'"},
    {"a leading tilde", "~/tavolix", "'~/tavolix'"},
    {"a semicolon, an ampersand, a pipe", "/a;b&c|d", "'/a;b&c|d'"},
    {"brackets and redirections", "/a(b)<c>{d}", "'/a(b)<c>{d}'"},
    {"a hash", "/a #b", "'/a #b'"},
    {"an exclamation mark", "/a!b", "'/a!b'"},
    {"a tab and a line break", "/a\tb\nc", "'/a\tb\nc'"},
    {"Cyrillic letters", "/home/Поле/tavolix", "'/home/Поле/tavolix'"},
    {"a control character", "/a\x01", "'/a\x01'"},
};

TEST(ShellWordTest, QuotesWhatTheShellWouldReadOtherwise) {
    for (const WordCase& c : kCases) {
        EXPECT_EQ(ShellWord(c.word), c.shellWord) << c.name;
    }
}

#if !defined(_WIN32)
// The word as /bin/sh reads it in a command line: printf gives its argument back unchanged.
std::string AsTheShellReadsIt(std::string_view shellWord) {
    const std::string command = "printf '%s' " + std::string(shellWord);
    FILE* const shell = popen(command.c_str(), "r");
    if (shell == nullptr) {
        ADD_FAILURE() << "popen: " << command;
        return {};
    }
    std::string output;
    std::array<char, 256> buffer{};
    for (std::size_t read = 0; (read = std::fread(buffer.data(), 1, buffer.size(), shell)) > 0;) {
        output.append(buffer.data(), read);
    }
    EXPECT_EQ(pclose(shell), 0) << command;
    return output;
}

TEST(ShellWordTest, TheShellReadsTheWordBack) {
    for (const WordCase& c : kCases) {
        EXPECT_EQ(AsTheShellReadsIt(ShellWord(c.word)), c.word) << c.name;
    }
}
#endif

}  // namespace
}  // namespace tavolix
