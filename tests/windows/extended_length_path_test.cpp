#include "field/extended_length_path.h"

#include <gtest/gtest.h>

#include <string>

#include "text/utf16.h"

namespace tavolix {
namespace {

// Wine takes long paths without the prefix, so only the path itself shows that it is there.
TEST(ExtendedLengthPathTest, PrefixesDrivePathsAndNetworkPathsOnce) {
    const std::wstring deep = L"C:\\" + std::wstring(300, L'x') + L"\\board.bmp";
    struct PathCase {
        std::wstring full;
        std::wstring expected;
    };
    const PathCase cases[] = {
        {L"C:\\Tools\\board.bmp", L"\\\\?\\C:\\Tools\\board.bmp"},
        {deep, L"\\\\?\\" + deep},
        {L"\\\\server\\share\\board.bmp", L"\\\\?\\UNC\\server\\share\\board.bmp"},
        {L"\\\\?\\C:\\Tools\\board.bmp", L"\\\\?\\C:\\Tools\\board.bmp"},
        {L"\\\\?\\UNC\\server\\share\\board.bmp", L"\\\\?\\UNC\\server\\share\\board.bmp"},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(Utf8FromWide(ExtendedLengthPath(c.full)), Utf8FromWide(c.expected))
            << Utf8FromWide(c.full);
    }
}

}  // namespace
}  // namespace tavolix
