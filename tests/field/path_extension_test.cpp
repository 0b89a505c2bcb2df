#include "field/path_extension_for_testing.h"

#include <gtest/gtest.h>

namespace tavolix {
namespace {

struct ExtensionCase {
    const char* path;
    const char* expected;
};

TEST(ReplaceExtensionTest, ReplacesTheLastExtensionOfTheFileName) {
    const ExtensionCase cases[] = {
        {"/opt/tools/board.exe", "/opt/tools/board.bmp"},
        {"/opt/tools/a.b.exe", "/opt/tools/a.b.bmp"},
        {"/opt/tools/board", "/opt/tools/board.bmp"},
        {"/opt/my.tools/board", "/opt/my.tools/board.bmp"},
        {"/opt/tools/board.", "/opt/tools/board.bmp"},
        {"/opt/tools/", "/opt/tools/.bmp"},
        {"/opt/tools/.hidden", "/opt/tools/.bmp"},
        {"board.exe", "board.bmp"},
        {"board", "board.bmp"},
        {"", ".bmp"},
        // A backslash is an ordinary name character here.
        {"my.tools\\board", "my.bmp"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplaceExtension(c.path, ".bmp"), c.expected) << c.path;
    }
}

TEST(ReplaceExtensionTest, WindowsDelimitersEndAFolderName) {
    const ExtensionCase cases[] = {
        {"C:\\Tools\\board.exe", "C:\\Tools\\board.bmp"},
        {"C:\\my.tools\\board", "C:\\my.tools\\board.bmp"},
        {"C:\\my.tools/board", "C:\\my.tools/board.bmp"},
        {"D:my.board", "D:my.bmp"},
        {"x.y:board", "x.y:board.bmp"},
        {"C:\\Tools\\", "C:\\Tools\\.bmp"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplaceExtension(c.path, ".bmp", "\\/:"), c.expected) << c.path;
    }
}

}  // namespace
}  // namespace tavolix
