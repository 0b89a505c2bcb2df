#include "field/application_title.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "field/program_path.h"

namespace tavolix {
namespace {

struct TitleCase {
    const char* name;
    const char* path;
    const char* title;
};

void PrintTo(const TitleCase& c, std::ostream* os) {
    *os << '"' << c.path << '"';
}

std::string CaseName(const testing::TestParamInfo<TitleCase>& param) {
    return param.param.name;
}

class TitleFromProgramPathTest : public testing::TestWithParam<TitleCase> {};

TEST_P(TitleFromProgramPathTest, KeepsTheFileNameUpToItsFirstDot) {
    EXPECT_EQ(TitleFromProgramPath(GetParam().path), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Paths, TitleFromProgramPathTest,
                         testing::Values(TitleCase{"Extension", "/opt/board.exe", "board"},
                                         TitleCase{"NoExtension", "/usr/bin/tavolix", "tavolix"},
                                         TitleCase{"FirstDotCounts", "/opt/my.tools.exe", "my"},
                                         TitleCase{"DotInFolder", "/home/a.b/tavolix", "tavolix"},
                                         TitleCase{"BareName", "tavolix", "tavolix"},
                                         TitleCase{"OnlyAnExtension", "/opt/.hidden", ""}),
                         CaseName);

TEST(ApplicationTitleTest, NamesTheRunningProgram) {
    const std::string fileName = std::filesystem::path(ProgramFilePath()).filename().string();
    EXPECT_EQ(ApplicationTitle(), fileName.substr(0, fileName.find('.')));
    EXPECT_EQ(ApplicationTitle(), "application_title_test");
}

}  // namespace
}  // namespace tavolix
