// The new file that takes the image's place, made without a name where the file system can and
// with a hidden random one where it cannot: either way it replaces the target whole, or leaves
// the folder as it was.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "field/replacement_file_linux.h"
#include "leftovers.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace tavolix {
namespace {

namespace fs = std::filesystem;
using testing::FolderContents;
using testing::ReadFileBytes;

struct ReplaceCase {
    const char* name;
    ReplacementFile::Kind kind;
    std::string targetName;
};

constexpr std::array<std::uint8_t, 5> kBytes{'B', 'M', 1, 2, 3};

std::vector<std::uint8_t> Bytes() {
    return {kBytes.begin(), kBytes.end()};
}

std::vector<ReplaceCase> Cases() {
    using enum ReplacementFile::Kind;
    // The longest name a file system takes: the new file's own name must fit beside it.
    const std::string longest(255, 'b');
    return {{"unnamed", kUnnamedWherePossible, "board.bmp"},
            {"named", kNamed, "board.bmp"},
            {"unnamed beside the longest name", kUnnamedWherePossible, longest},
            {"named beside the longest name", kNamed, longest}};
}

TEST(ReplacementFileTest, TakesTheTargetsPlaceWhole) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.name);
        const testing::TempDir dir;
        const fs::path target = dir.Path() / c.targetName;
        std::ofstream(target) << "an older image";
        {
            ReplacementFile file(target, 0644, c.kind);
            ASSERT_TRUE(file.IsCreated()) << file.Error();
            ASSERT_TRUE(file.WriteAndSync(kBytes));
            ASSERT_EQ(file.Name(false), 0);
            EXPECT_EQ(file.RenameOverTarget(), 0);
        }
        EXPECT_EQ(ReadFileBytes(target), Bytes());
        EXPECT_EQ(FolderContents(dir.Path()), std::set<fs::path>{c.targetName});
    }
}

// Where nothing is at the target, the finished file takes its name at once.
TEST(ReplacementFileTest, TakesAFreeNameWithoutAnHiddenOne) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.name);
        const testing::TempDir dir;
        const fs::path target = dir.Path() / c.targetName;
        {
            ReplacementFile file(target, 0644, c.kind);
            ASSERT_TRUE(file.IsCreated()) << file.Error();
            ASSERT_TRUE(file.WriteAndSync(kBytes));
            ASSERT_EQ(file.Name(true), 0);
            if (!file.IsInPlace()) {
                EXPECT_EQ(file.RenameOverTarget(), 0);
            }
        }
        EXPECT_EQ(ReadFileBytes(target), Bytes());
        EXPECT_EQ(FolderContents(dir.Path()), std::set<fs::path>{c.targetName});
    }
}

TEST(ReplacementFileTest, ARenameThatFailsLeavesTheFolderAsItWas) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.name);
        const testing::TempDir dir;
        // A folder with something in it cannot be renamed over.
        const fs::path target = dir.Path() / c.targetName;
        fs::create_directory(target);
        std::ofstream(target / "inside") << "x";
        const std::set<fs::path> before = FolderContents(dir.Path());
        {
            ReplacementFile file(target, 0644, c.kind);
            ASSERT_TRUE(file.IsCreated()) << file.Error();
            ASSERT_TRUE(file.WriteAndSync(kBytes));
            ASSERT_EQ(file.Name(false), 0);
            EXPECT_NE(file.RenameOverTarget(), 0);
        }
        EXPECT_EQ(FolderContents(dir.Path()), before);
    }
}

}  // namespace
}  // namespace tavolix
