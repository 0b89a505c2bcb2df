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

#include "field/existing_image_posix.h"
#include "field/file_error.h"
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
    int reader = -1;
    const SwapCase cases[] = {
        {"another user's link to a file of the user's",
         [](const fs::path& dir, const fs::path& path) {
             fs::remove(path);
             fs::create_symlink(dir / "settings", path);
             if (geteuid() == 0) {
                 ASSERT_EQ(lchown(path.c_str(), kOtherUser, kOtherUser), 0);
             }
         }},
        {"a pipe with a reader",
         [&reader](const fs::path&, const fs::path& path) {
             fs::remove(path);
             ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
             reader = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
             ASSERT_GE(reader, 0) << std::strerror(errno);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TempDir dir;
        const fs::path path = dir.Path() / "board.bmp";
        std::ofstream(path) << "an older image";
        std::ofstream(dir.Path() / "settings") << "the user's settings";

        // Refused: no descriptor to write through or into comes back.
        EXPECT_THROW(OpenExistingImage(path.string(), path, [&] { c.swap(dir.Path(), path); }),
                     FileError);

        if (reader >= 0) {
            close(reader);
            reader = -1;
        }
    }
}

}  // namespace
}  // namespace tavolix
