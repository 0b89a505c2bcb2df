// Saving on Windows when the file cannot be created or replaced: the message names the full
// path and gives the system's own text for the error, no handle stays open, no half-written
// file stays behind, and an image that was there before is left as it was.

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "field/bitmap_encoding.h"
#include "field/field_grid.h"
#include "field/field_image_file.h"
#include "support/file_bytes.h"
#include "support/save_error.h"
#include "support/temp_dir.h"
#include "text/system_error_text.h"

namespace tavolix {
namespace {

namespace fs = std::filesystem;
using testing::SaveError;

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

DWORD OpenHandleCount() {
    DWORD count = 0;
    GetProcessHandleCount(GetCurrentProcess(), &count);
    return count;
}

std::vector<fs::path> FolderEntries(const fs::path& folder) {
    return {fs::directory_iterator(folder), fs::directory_iterator()};
}

TEST(SystemErrorTextTest, IsTheSystemsSentenceWithoutTheLineBreak) {
    const DWORD codes[] = {ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION};
    for (const DWORD code : codes) {
        const std::string text = SystemErrorText(code);
        ASSERT_FALSE(text.empty()) << code;
        EXPECT_NE(text.back(), '\n') << text;
        EXPECT_NE(text.back(), '\r') << text;
        EXPECT_EQ(text.find("System error"), std::string::npos) << text;
    }
    EXPECT_NE(SystemErrorText(ERROR_PATH_NOT_FOUND), SystemErrorText(ERROR_ACCESS_DENIED));
}

struct CreateFailureCase {
    const char* name;
    // Prepares the folder and returns the path to save to.
    std::function<fs::path(const fs::path& dir)> prepare;
    DWORD expectedError;
};

TEST(SaveBitmapFileTest, ReportsAFileThatCannotBeCreated) {
    const CreateFailureCase cases[] = {
        {"folder does not exist", [](const fs::path& dir) { return dir / "missing" / "f.bmp"; },
         ERROR_PATH_NOT_FOUND},
        {"path is a folder",
         [](const fs::path& dir) {
             fs::create_directory(dir / "f.bmp");
             return dir / "f.bmp";
         },
         ERROR_ACCESS_DENIED},
        {"Cyrillic folder that does not exist",
         [](const fs::path& dir) { return dir / L"Нет такой папки" / "f.bmp"; },
         ERROR_PATH_NOT_FOUND},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TempDir dir;
        const fs::path path = c.prepare(dir.Path());
        const auto entriesBefore = FolderEntries(dir.Path());
        const DWORD handlesBefore = OpenHandleCount();

        EXPECT_EQ(SaveError(Utf8(path)),
                  "Cannot create file \"" + Utf8(path) + "\". " + SystemErrorText(c.expectedError));
        EXPECT_EQ(OpenHandleCount(), handlesBefore);
        EXPECT_EQ(FolderEntries(dir.Path()), entriesBefore) << "a file was left behind";
    }
}

TEST(SaveBitmapFileTest, NamesARelativePathByItsFullPath) {
    const testing::TempDir dir;
    const fs::path previous = fs::current_path();
    fs::current_path(dir.Path());
    const std::string error = SaveError("missing\\f.bmp");
    fs::current_path(previous);
    EXPECT_EQ(error, "Cannot create file \"" + Utf8(dir.Path() / "missing" / "f.bmp") + "\". " +
                         SystemErrorText(ERROR_PATH_NOT_FOUND));
}

struct HandleCloser {
    using pointer = HANDLE;
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

struct HeldImageCase {
    const char* name;
    // When the other program lets go of the old image; never, when absent.
    std::optional<std::chrono::milliseconds> releasedAfter;
};

// Another program holding the old image open without leave to delete it, as an image viewer or
// a virus scanner does for a moment: the command waits that moment out; held for good, it fails
// and the old image stays whole.
TEST(SaveBitmapFileTest, WaitsForAHeldImageAndKeepsItWhenNeverReleased) {
    const HeldImageCase cases[] = {
        {"released after 300 ms", std::chrono::milliseconds(300)},
        {"held throughout", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TempDir dir;
        const fs::path path = dir.Path() / L"Доска.bmp";
        const auto oldImage = EncodeBitmap(DrawFieldGrid(35, 12));
        SaveBitmapFile(DrawFieldGrid(35, 12), Utf8(path));
        Handle reader(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
        ASSERT_NE(reader.get(), INVALID_HANDLE_VALUE);
        std::jthread releaser;
        if (c.releasedAfter) {
            releaser = std::jthread([&reader, after = *c.releasedAfter] {
                std::this_thread::sleep_for(after);
                reader.reset();
            });
        }

        const std::string error = SaveError(Utf8(path));
        releaser = {};
        reader.reset();
        if (c.releasedAfter) {
            EXPECT_EQ(error, "no error");
            EXPECT_EQ(testing::ReadFileBytes(path), EncodeBitmap(DrawFieldGrid(20, 10)));
        } else {
            EXPECT_TRUE(error.starts_with("Cannot create file \"" + Utf8(path) + "\". ")) << error;
            EXPECT_EQ(testing::ReadFileBytes(path), oldImage);
        }
        EXPECT_EQ(FolderEntries(dir.Path()), std::vector<fs::path>{path})
            << "a file was left behind";
    }
}

}  // namespace
}  // namespace tavolix
