// Where the program finds itself on Windows. program_folder_test.sh runs a copy of the probe
// program from Unicode folders and from a path longer than MAX_PATH (260 characters).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "field/program_path.h"

namespace tavolix {
namespace {

namespace fs = std::filesystem;

fs::path PathFromUtf8(const std::string& text) {
    return {std::u8string(text.begin(), text.end())};
}

TEST(ProgramFilePathTest, IsTheRunningProgramsFile) {
    const fs::path path = PathFromUtf8(ProgramFilePath());
    EXPECT_TRUE(path.is_absolute()) << path;
    EXPECT_TRUE(fs::equivalent(path, TAVOLIX_FIELD_TESTS_FILE)) << path;
}

}  // namespace
}  // namespace tavolix
