// The new file that takes the image's place, made without a name where the file system can and
// with a hidden random one where it cannot: either way it replaces the target whole, or leaves
// the folder as it was. The hidden name from the start is what a system without /proc gets: this
// program's calls to access() are its own (--wrap=access), and can say that /proc/self/fd is not
// there.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "field/replacement_file_linux.h"
#include "leftovers.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

// Whether access() says that /proc/self/fd is missing.
bool g_procDescriptorsMissing = false;

}  // namespace

extern "C" {
// NOLINTNEXTLINE(bugprone-reserved-identifier): the linker's name for it
int __real_access(const char* path, int mode);
// NOLINTNEXTLINE(bugprone-reserved-identifier): the linker's name for it
int __wrap_access(const char* path, int mode) {
    if (g_procDescriptorsMissing && std::strcmp(path, "/proc/self/fd") == 0) {
        errno = ENOENT;
        return -1;
    }
    return __real_access(path, mode);
}
}

namespace tavolix {
namespace {

namespace fs = std::filesystem;
using testing::FolderContents;
using testing::ReadFileBytes;

enum class Kind { kUnnamedWherePossible, kNamed };

struct ReplaceCase {
    const char* name;
    Kind kind;
    std::string targetName;
};

// The replacement file a save makes, where /proc/self/fd is there for a kUnnamedWherePossible one
// and missing for a kNamed one.
class MadeAs {
  public:
    explicit MadeAs(Kind kind) { g_procDescriptorsMissing = kind == Kind::kNamed; }
    ~MadeAs() { g_procDescriptorsMissing = false; }
    MadeAs(const MadeAs&) = delete;
    MadeAs& operator=(const MadeAs&) = delete;
};

constexpr std::array<std::uint8_t, 5> kBytes{'B', 'M', 1, 2, 3};

std::vector<std::uint8_t> Bytes() {
    return {kBytes.begin(), kBytes.end()};
}

std::vector<ReplaceCase> Cases() {
    using enum Kind;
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
            const MadeAs madeAs(c.kind);
            ReplacementFile file(target, 0644);
            ASSERT_TRUE(file.IsCreated()) << file.Error();
            ASSERT_EQ(file.WriteAndSync(kBytes), std::error_code());
            ASSERT_EQ(file.Name(false), std::error_code());
            EXPECT_EQ(file.RenameOverTarget(), std::error_code());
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
            const MadeAs madeAs(c.kind);
            ReplacementFile file(target, 0644);
            ASSERT_TRUE(file.IsCreated()) << file.Error();
            ASSERT_EQ(file.WriteAndSync(kBytes), std::error_code());
            ASSERT_EQ(file.Name(true), std::error_code());
            if (!file.IsInPlace()) {
                EXPECT_EQ(file.RenameOverTarget(), std::error_code());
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
            const MadeAs madeAs(c.kind);
            ReplacementFile file(target, 0644);
            ASSERT_TRUE(file.IsCreated()) << file.Error();
            ASSERT_EQ(file.WriteAndSync(kBytes), std::error_code());
            ASSERT_EQ(file.Name(false), std::error_code());
            EXPECT_TRUE(file.RenameOverTarget());
        }
        EXPECT_EQ(FolderContents(dir.Path()), before);
    }
}

}  // namespace
}  // namespace tavolix
