#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "field/application_title.h"

namespace tavolix {
namespace {

// Windows paths, and names in Cyrillic kept as they are.
TEST(TitleFromProgramPathTest, TakesWindowsPathsAndUnicodeNames) {
    const std::array<std::pair<const char*, const char*>, 5> cases = {{
        {"C:\\Tools\\tavolix.exe", "tavolix"},
        {"C:\\my.tools\\board.v2.exe", "board"},
        {"Z:\\tmp/Доска.exe", "Доска"},
        {"D:board.exe", "board"},
        {"\\\\?\\C:\\Поля и сетки\\Сетка.exe", "Сетка"},
    }};
    for (const auto& [path, title] : cases) {
        EXPECT_EQ(TitleFromProgramPath(path), title) << path;
    }
}

}  // namespace
}  // namespace tavolix
