// Replacing the image on Windows when another program holds one of the files for a moment, as a
// virus scanner or the indexer does: what Windows then reports (and Wine never does) is put in
// through the writer's replacement calls. The save waits such a hold out for about a second, puts
// an old image it moved aside back before anything else, and leaves no file behind unnamed.

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "field/bitmap_encoding.h"
#include "field/field_grid.h"
#include "field/field_image_file.h"
#include "field/replacement_calls_win32.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "text/system_error_text.h"

namespace tavolix {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;

constexpr int kAlways = 1'000'000;

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

// A path the writer gave a call, in the form messages name it.
fs::path Shown(const wchar_t* extendedPath) {
    std::wstring path = extendedPath;
    if (path.starts_with(L"\\\\?\\")) {
        path.erase(0, 4);
    }
    return path;
}

std::set<fs::path> Names(const fs::path& folder) {
    std::set<fs::path> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename());
    }
    return names;
}

std::vector<std::uint8_t> GridFile(int cellSize) {
    return EncodeBitmap(DrawFieldGrid(cellSize, 10));
}

std::string SaveOutcome(int cellSize, const fs::path& path) {
    try {
        SaveBitmapFile(DrawFieldGrid(cellSize, 10), Utf8(path));
    } catch (const FileError& error) {
        return error.what();
    }
    return "no error";
}

std::string CannotCreate(const fs::path& path, DWORD error) {
    return "Cannot create file \"" + Utf8(path) + "\". " + SystemErrorText(error);
}

struct HandleCloser {
    using pointer = HANDLE;
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// Another program's hold on a file: open for reading, with no leave to delete or rename it.
Handle Hold(const wchar_t* path) {
    return Handle(
        CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
}

// The writer's replacement calls, the system's own to begin with, for as long as the test runs.
// Its pauses take no time: they are only added up.
class ReplacementCallsTest : public ::testing::Test {
  public:
    ReplacementCallsTest(const ReplacementCallsTest&) = delete;
    ReplacementCallsTest& operator=(const ReplacementCallsTest&) = delete;

  protected:
    ReplacementCallsTest() {
        Calls().pause = [this](DWORD milliseconds) { pausedMs_ += milliseconds; };
    }
    ~ReplacementCallsTest() override { CurrentReplacementCalls() = saved_; }

    static ReplacementCalls& Calls() { return CurrentReplacementCalls(); }

    // ReplaceFileW failing `times` times with `error` before the system's own is called; for
    // ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 it first moves the image to the backup name, as Windows
    // does when the replacement cannot take the name. Records the backup and the new file.
    void FailReplace(DWORD error, int times) {
        replaceCalls_ = 0;
        Calls().replaceFile = [this, error, times](const wchar_t* replaced,
                                                   const wchar_t* replacement,
                                                   const wchar_t* backup) {
            backup_ = Shown(backup);
            newFile_ = Shown(replacement);
            ++replaceCalls_;
            if (replaceCalls_ > times) {
                return SystemReplacementCalls().replaceFile(replaced, replacement, backup);
            }
            if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 && !MoveFileExW(replaced, backup, 0)) {
                ADD_FAILURE() << "cannot move the image aside: " << GetLastError();
            }
            SetLastError(error);
            return FALSE;
        };
    }

    [[nodiscard]] DWORD PausedMs() const { return pausedMs_; }
    [[nodiscard]] int ReplaceCalls() const { return replaceCalls_; }
    [[nodiscard]] const fs::path& Backup() const { return backup_; }
    [[nodiscard]] const fs::path& NewFile() const { return newFile_; }

  private:
    ReplacementCalls saved_ = CurrentReplacementCalls();
    DWORD pausedMs_ = 0;
    int replaceCalls_ = 0;
    fs::path backup_;
    fs::path newFile_;
};

struct FirstErrorCase {
    const char* name;
    DWORD error;        // what ReplaceFileW says first; 0: the system's answer alone
    bool folderAtPath;  // a folder stands at the image's path
    bool saved;         // waited for and saved, or reported at once
};

TEST_F(ReplacementCallsTest, WaitsOutAHoldOnAFileAndReportsAnyOtherErrorAtOnce) {
    const FirstErrorCase cases[] = {
        {"sharing violation", ERROR_SHARING_VIOLATION, false, true},
        {"lock violation", ERROR_LOCK_VIOLATION, false, true},
        {"old image not removed", ERROR_UNABLE_TO_REMOVE_REPLACED, false, true},
        {"new file not renamed", ERROR_UNABLE_TO_MOVE_REPLACEMENT, false, true},
        {"new file not moved, old one at the backup name", ERROR_UNABLE_TO_MOVE_REPLACEMENT_2,
         false, true},
        {"access denied on a file", ERROR_ACCESS_DENIED, false, true},
        {"access denied on a folder", 0, true, false},
        {"path not found", ERROR_PATH_NOT_FOUND, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TempDir dir;
        const fs::path path = dir.Path() / L"Доска.bmp";
        if (c.folderAtPath) {
            fs::create_directory(path);
        } else {
            ASSERT_EQ(SaveOutcome(12, path), "no error");
        }
        FailReplace(c.error, 1);
        const DWORD pausedBefore = PausedMs();

        const std::string outcome = SaveOutcome(20, path);

        if (c.saved) {
            EXPECT_EQ(outcome, "no error");
            EXPECT_EQ(ReadFileBytes(path), GridFile(20));
            EXPECT_GT(PausedMs(), pausedBefore);
        } else {
            EXPECT_EQ(outcome, CannotCreate(path, c.folderAtPath ? ERROR_ACCESS_DENIED : c.error));
            EXPECT_EQ(PausedMs(), pausedBefore) << "waited for an error that does not pass";
            EXPECT_EQ(fs::is_directory(path), c.folderAtPath);
            if (!c.folderAtPath) {
                EXPECT_EQ(ReadFileBytes(path), GridFile(12));
            }
        }
        EXPECT_EQ(Names(dir.Path()), std::set<fs::path>{path.filename()});
    }
}

TEST_F(ReplacementCallsTest, HoldThroughoutIsReportedWithinAFewSecondsAndKeepsTheImage) {
    const DWORD errors[] = {ERROR_SHARING_VIOLATION, ERROR_UNABLE_TO_REMOVE_REPLACED,
                            ERROR_UNABLE_TO_MOVE_REPLACEMENT, ERROR_UNABLE_TO_MOVE_REPLACEMENT_2,
                            ERROR_ACCESS_DENIED};
    for (const DWORD error : errors) {
        SCOPED_TRACE(error);
        const testing::TempDir dir;
        const fs::path path = dir.Path() / L"Доска.bmp";
        ASSERT_EQ(SaveOutcome(12, path), "no error");
        FailReplace(error, kAlways);
        const DWORD pausedBefore = PausedMs();

        // An image put back after ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 is under its own name
        // again: the message must not say it was renamed.
        const DWORD reported =
            error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 ? ERROR_UNABLE_TO_MOVE_REPLACEMENT : error;
        EXPECT_EQ(SaveOutcome(20, path), CannotCreate(path, reported));

        EXPECT_EQ(ReadFileBytes(path), GridFile(12));
        EXPECT_EQ(Names(dir.Path()), std::set<fs::path>{path.filename()});
        EXPECT_GT(PausedMs() - pausedBefore, 0u);
        EXPECT_LE(PausedMs() - pausedBefore, 3000u) << "waited past a few seconds";
    }
}

struct MovedAsideCase {
    const char* name;
    int restoreFailures;  // how often moving the old image back from the backup name fails
};

// ReplaceFileW has moved the old image to the backup name and could not move the new file in:
// the image's path is empty until the old one is back. The new file must not take the path
// meanwhile (it would lack the image's security), nor be removed while the path is empty.
TEST_F(ReplacementCallsTest, OldImageMovedAsideGoesBackBeforeAnythingElse) {
    const MovedAsideCase cases[] = {
        {"moved back at once", 0},
        {"moved back on the third try", 2},
        {"never moved back", kAlways},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TempDir dir;
        const fs::path path = dir.Path() / L"Доска.bmp";
        ASSERT_EQ(SaveOutcome(12, path), "no error");
        FailReplace(ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, 1);
        int restoreFailures = 0;
        Calls().moveFile = [&](const wchar_t* from, const wchar_t* to, DWORD flags) {
            if (Shown(from) == Backup() && Shown(to) == path &&
                restoreFailures++ < c.restoreFailures) {
                SetLastError(ERROR_SHARING_VIOLATION);
                return FALSE;
            }
            return SystemReplacementCalls().moveFile(from, to, flags);
        };

        const std::string outcome = SaveOutcome(20, path);

        if (c.restoreFailures == kAlways) {
            EXPECT_EQ(outcome, CannotCreate(path, ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) +
                                   " The previous file is \"" + Utf8(Backup()) +
                                   "\", the new one \"" + Utf8(NewFile()) + "\".");
            EXPECT_FALSE(fs::exists(path));
            EXPECT_EQ(ReadFileBytes(Backup()), GridFile(12));
            EXPECT_EQ(ReadFileBytes(NewFile()), GridFile(20));
            EXPECT_EQ(Names(dir.Path()),
                      (std::set<fs::path>{Backup().filename(), NewFile().filename()}));
            EXPECT_EQ(ReplaceCalls(), 1) << "replaced again with the image's path empty";
        } else {
            EXPECT_EQ(outcome, "no error");
            EXPECT_EQ(ReadFileBytes(path), GridFile(20));
            EXPECT_EQ(Names(dir.Path()), std::set<fs::path>{path.filename()});
        }
        Calls().moveFile = SystemReplacementCalls().moveFile;
    }
}

struct HeldLeftoverCase {
    const char* name;
    bool replaceRefused;  // the replacement is refused for good, so the new file is the leftover
    std::optional<std::chrono::milliseconds> releasedAfter;  // never, when absent
};

// A scanner opening the backup (after a save) or the new file (after a refused one) the moment it
// appears, without leave to delete it: the removal is tried again as the replacement is, and a
// file that still stays is named.
TEST_F(ReplacementCallsTest, FileLeftBesideTheImageIsRemovedOrNamed) {
    const HeldLeftoverCase cases[] = {
        {"backup released after 200 ms", false, std::chrono::milliseconds(200)},
        {"backup held throughout", false, std::nullopt},
        {"new file released after 200 ms", true, std::chrono::milliseconds(200)},
        {"new file held throughout", true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TempDir dir;
        const fs::path path = dir.Path() / L"Доска.bmp";
        ASSERT_EQ(SaveOutcome(12, path), "no error");
        // Taken on the writer's thread, let go on the releaser's once `taken` says so.
        Handle held;
        fs::path heldPath;
        std::atomic<bool> taken = false;
        const auto take = [&](const wchar_t* file) {
            if (!taken) {
                heldPath = Shown(file);
                held = Hold(file);
                ASSERT_NE(held.get(), INVALID_HANDLE_VALUE);
                taken = true;
            }
        };
        Calls().replaceFile = [&](const wchar_t* replaced, const wchar_t* replacement,
                                  const wchar_t* backup) {
            if (c.replaceRefused) {
                take(replacement);
                SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT);
                return FALSE;
            }
            const BOOL done = SystemReplacementCalls().replaceFile(replaced, replacement, backup);
            take(backup);
            return done;
        };
        // The pauses take their time here, so that the scanner can let go meanwhile.
        Calls().pause = [](DWORD milliseconds) { Sleep(milliseconds); };
        std::jthread releaser;
        if (c.releasedAfter) {
            releaser = std::jthread([&held, &taken, after = *c.releasedAfter] {
                while (!taken) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                std::this_thread::sleep_for(after);
                held.reset();
            });
        }

        const std::string outcome = SaveOutcome(20, path);
        releaser = {};
        ASSERT_FALSE(heldPath.empty());
        const bool leftBehind = fs::exists(heldPath);
        held.reset();

        const std::string cannotCreate = CannotCreate(path, ERROR_UNABLE_TO_MOVE_REPLACEMENT);
        const std::string cannotRemove = "Cannot remove file \"" + Utf8(heldPath) + "\". ";
        if (c.releasedAfter) {
            EXPECT_EQ(outcome, c.replaceRefused ? cannotCreate : "no error");
            EXPECT_FALSE(leftBehind);
        } else if (c.replaceRefused) {
            EXPECT_TRUE(outcome.starts_with(cannotCreate)) << outcome;
            EXPECT_NE(outcome.find(cannotRemove), std::string::npos) << outcome;
            EXPECT_TRUE(leftBehind);
        } else {
            EXPECT_TRUE(outcome.starts_with(cannotRemove)) << outcome;
            EXPECT_TRUE(leftBehind);
        }
        EXPECT_EQ(ReadFileBytes(path), GridFile(c.replaceRefused ? 12 : 20));
        std::error_code ignored;
        fs::remove(heldPath, ignored);
        EXPECT_EQ(Names(dir.Path()), std::set<fs::path>{path.filename()});
    }
}

bool HasLoneSurrogate(const std::wstring& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IS_HIGH_SURROGATE(text[i]) && i + 1 < text.size() && IS_LOW_SURROGATE(text[i + 1])) {
            ++i;
        } else if (IS_HIGH_SURROGATE(text[i]) || IS_LOW_SURROGATE(text[i])) {
            return true;
        }
    }
    return false;
}

// The files the writer makes beside the image are named after it, within the 255 characters a
// name may have, however long the image's name (a program named at length names its image so).
TEST_F(ReplacementCallsTest, NamesBesideALongImageNameStayWithinTheLimit) {
    const std::wstring names[] = {
        L"board.bmp", std::wstring(233, L'a') + L".bmp",  // 237: the longest kept whole
        std::wstring(251, L'a') + L".bmp",                // 255
        std::wstring(236, L'a') + L"\U0001F600.bmp",      // a character of two units at the cut
    };
    for (const auto& name : names) {
        SCOPED_TRACE(name.size());
        const testing::TempDir dir;
        const fs::path path = dir.Path() / name;
        std::vector<fs::path> beside;
        Calls().replaceFile = [&](const wchar_t* replaced, const wchar_t* replacement,
                                  const wchar_t* backup) {
            beside = {Shown(replacement), Shown(backup)};
            return SystemReplacementCalls().replaceFile(replaced, replacement, backup);
        };

        ASSERT_EQ(SaveOutcome(12, path), "no error");
        EXPECT_EQ(SaveOutcome(20, path), "no error");

        EXPECT_EQ(ReadFileBytes(path), GridFile(20));
        EXPECT_EQ(Names(dir.Path()), std::set<fs::path>{path.filename()});
        ASSERT_EQ(beside.size(), 2u);
        for (const auto& file : beside) {
            const std::wstring fileName = file.filename().wstring();
            EXPECT_EQ(file.parent_path(), path.parent_path());
            EXPECT_LE(fileName.size(), 255u) << file;
            EXPECT_FALSE(HasLoneSurrogate(fileName)) << file;
            EXPECT_TRUE(name.starts_with(fileName.substr(0, fileName.find(L".~")))) << file;
        }
    }
}

}  // namespace
}  // namespace tavolix
