#include <gtest/gtest.h>

#include "field/path_extension.h"

namespace tavolix {
namespace {

struct ExtensionCase {
    const char* path;
    const char* expected;
};

// On Windows "\", "/" and ":" all end a folder name.
TEST(ReplaceExtensionTest, TakesWindowsDelimitersOnWindows) {
    const ExtensionCase cases[] = {
        {"C:\\Tools\\board.exe", "C:\\Tools\\board.bmp"},
        {"C:\\Tools\\a.b.exe", "C:\\Tools\\a.b.bmp"},
        {"C:\\my.tools\\board", "C:\\my.tools\\board.bmp"},
        {"C:\\my.tools/board", "C:\\my.tools/board.bmp"},
        {"D:my.board", "D:my.bmp"},
        {"x.y:board", "x.y:board.bmp"},
        {R"(\\?\C:\my.tools\board)", R"(\\?\C:\my.tools\board.bmp)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplaceExtension(c.path, ".bmp"), c.expected) << c.path;
    }
}

}  // namespace
}  // namespace tavolix
