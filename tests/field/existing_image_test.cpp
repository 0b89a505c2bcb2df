// What is at the image's path may be swapped between the writer's look at it and its opening it:
// the open itself must still refuse a link or a pipe put there, or the save would write through
// it (another user's link to a file of the user's) or into it.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>

#include "child_process.h"
#include "field/existing_image_linux_for_testing.h"
#include "support/temp_dir.h"

namespace tavolix {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 65534;

struct SwapCase {
    const char* name;
    // Replaces the regular file at `path` with something else; `dir` holds a file of the user's,
    // "settings".
    std::function<void(const fs::path& dir, const fs::path& path)> swap;
};

TEST(ExistingImageTest, WhatIsSwappedInAfterTheLookIsRefusedOnOpening) {
    const SwapCase cases[] = {
        {"another user's link to a file of the user's",
         [](const fs::path& dir, const fs::path& path) {
             fs::remove(path);
             fs::create_symlink(dir / "settings", path);
             if (geteuid() == 0) {
                 ASSERT_EQ(lchown(path.c_str(), kOtherUser, kOtherUser), 0);
             }
         }},
        // Opening it for writing would wait for a reader for ever.
        {"a pipe with no reader",
         [](const fs::path&, const fs::path& path) {
             fs::remove(path);
             ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
         }},
        {"a pipe with a reader",
         [](const fs::path&, const fs::path& path) {
             fs::remove(path);
             ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
             // Open until the child that opens the image ends.
             ASSERT_GE(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC), 0)
                 << std::strerror(errno);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TempDir dir;
        const fs::path path = dir.Path() / "board.bmp";
        std::ofstream(path) << "an older image";
        std::ofstream(dir.Path() / "settings") << "the user's settings";

        // In a child whose alarm ends it, so that an open stuck on a pipe fails the test (with no
        // outcome) instead of hanging it.
        const std::string outcome = testing::OutcomeInChild([&] {
            alarm(10);
            std::error_code error;
            const ExistingImage image = OpenExistingImageSwappedBetween(
                path, error, [&] { c.swap(dir.Path(), path); });
            return error ? error.message() : std::string("opened");
        });

        // Refused: no descriptor to write through or into comes back.
        EXPECT_EQ(outcome, std::strerror(EACCES));
    }
}

}  // namespace
}  // namespace tavolix
