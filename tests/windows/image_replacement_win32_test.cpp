// Replacing the image on Windows when another program holds one of the files for a moment, as a
// virus scanner or the indexer does: what Windows then reports (and Wine never does) is put in
// through the writer's replacement calls, as is a system or file system without the one-step
// rename. The save waits such a hold out for about a second, passes the image's attributes on,
// and removes its new file after a failure, leaving no file behind unnamed. The same calls show
// the order a power cut depends on: the new file flushed before it takes the image's name.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "field/bitmap_encoding.h"
#include "field/field_grid.h"
#include "field/field_image_file.h"
#include "field/replacement_calls_win32_for_testing.h"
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

// Another program's look at a file the save holds: at its attributes, sharing everything, as the
// save lets others open it meanwhile.
Handle LookAt(const wchar_t* path) {
    return Handle(CreateFileW(path, FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr));
}

// The open file takes the name `to` through its handle, by the rename Wine offers too
// (FileRenameInfo), replacing what is there.
bool RenameByHandle(HANDLE file, const wchar_t* to) {
    const std::size_t nameBytes = std::wcslen(to) * sizeof(wchar_t);
    std::vector<std::byte> buffer(offsetof(FILE_RENAME_INFO, FileName) + nameBytes +
                                  sizeof(wchar_t));
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->ReplaceIfExists = TRUE;
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(nameBytes);
    std::memcpy(info->FileName, to, nameBytes + sizeof(wchar_t));
    return SetFileInformationByHandle(file, FileRenameInfo, info,
                                      static_cast<DWORD>(buffer.size())) != 0;
}

// The file beside the image in its folder: the new one, while the save runs.
fs::path Beside(const fs::path& image) {
    for (const auto& entry : fs::directory_iterator(image.parent_path())) {
        if (entry.path().filename() != image.filename()) {
            return entry.path();
        }
    }
    return {};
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

    // The system's calls again, for the next case; the pauses stay the test's.
    static void SystemCallsAgain() {
        const ReplacementCalls system = SystemReplacementCalls();
        Calls().createFile = system.createFile;
        Calls().flushFile = system.flushFile;
        Calls().renameFile = system.renameFile;
        Calls().moveFile = system.moveFile;
        Calls().removeFile = system.removeFile;
    }

    // The one-step rename failing `times` times with `error` before the system's own is called;
    // the move by name failing `moveTimes` times with `moveError`. Records the flags of the
    // moves that reach the system.
    void FailRename(DWORD error, int times, DWORD moveError = 0, int moveTimes = 0) {
        renameCalls_ = 0;
        moveFlags_.clear();
        Calls().renameFile = [this, error, times](HANDLE file, const wchar_t* to, DWORD flags) {
            if (++renameCalls_ > times) {
                return SystemReplacementCalls().renameFile(file, to, flags);
            }
            SetLastError(error);
            return FALSE;
        };
        Calls().moveFile = [this, moveError, moveTimes, moves = 0](
                               const wchar_t* from, const wchar_t* to, DWORD flags) mutable {
            if (++moves <= moveTimes) {
                SetLastError(moveError);
                return FALSE;
            }
            moveFlags_.push_back(flags);
            return SystemReplacementCalls().moveFile(from, to, flags);
        };
    }

    [[nodiscard]] DWORD PausedMs() const { return pausedMs_; }
    [[nodiscard]] const std::vector<DWORD>& MoveFlags() const { return moveFlags_; }

  private:
    ReplacementCalls saved_ = CurrentReplacementCalls();
    DWORD pausedMs_ = 0;
    int renameCalls_ = 0;
    std::vector<DWORD> moveFlags_;
};

enum class Outcome {
    kWaitedAndSaved,  // the error waited out, the image saved
    kSavedByMove,     // the one-step rename not offered: moved in by name, at once
    kReported,        // reported at once, the image kept
};

enum class AtImagePath { kImage, kReadOnlyImage, kFolder };

struct FirstErrorCase {
    const char* name;
    DWORD error;  // what the one-step rename says; 0: the system's answer alone
    int times;    // how often it says so
    DWORD moveError;
    int moveTimes;
    AtImagePath atPath;
    Outcome outcome;
};

TEST_F(ReplacementCallsTest, WaitsOutAHoldOnAFileAndReportsAnyOtherErrorAtOnce) {
    const FirstErrorCase cases[] = {
        {"sharing violation", ERROR_SHARING_VIOLATION, 1, 0, 0, AtImagePath::kImage,
         Outcome::kWaitedAndSaved},
        {"lock violation", ERROR_LOCK_VIOLATION, 1, 0, 0, AtImagePath::kImage,
         Outcome::kWaitedAndSaved},
        {"access denied on a file", ERROR_ACCESS_DENIED, 1, 0, 0, AtImagePath::kImage,
         Outcome::kWaitedAndSaved},
        {"access denied on a folder", 0, 0, 0, 0, AtImagePath::kFolder, Outcome::kReported},
        // As Windows refuses to replace a read-only file (Wine replaces it).
        {"access denied on a read-only image", ERROR_ACCESS_DENIED, kAlways, 0, 0,
         AtImagePath::kReadOnlyImage, Outcome::kReported},
        {"path not found", ERROR_PATH_NOT_FOUND, 1, 0, 0, AtImagePath::kImage, Outcome::kReported},
        {"not supported by the file system", ERROR_NOT_SUPPORTED, kAlways, 0, 0,
         AtImagePath::kImage, Outcome::kSavedByMove},
        {"not known to the system", ERROR_INVALID_PARAMETER, kAlways, 0, 0, AtImagePath::kImage,
         Outcome::kSavedByMove},
        {"not implemented by the file system", ERROR_INVALID_FUNCTION, kAlways, 0, 0,
         AtImagePath::kImage, Outcome::kSavedByMove},
        {"not supported, then the move by name meets a held image", ERROR_NOT_SUPPORTED, kAlways,
         ERROR_SHARING_VIOLATION, 1, AtImagePath::kImage, Outcome::kWaitedAndSaved},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TempDir dir;
        const fs::path path = dir.Path() / L"Доска.bmp";
        SystemCallsAgain();
        const bool folderAtPath = c.atPath == AtImagePath::kFolder;
        if (folderAtPath) {
            fs::create_directory(path);
        } else {
            ASSERT_EQ(SaveOutcome(12, path), "no error");
        }
        if (c.atPath == AtImagePath::kReadOnlyImage) {
            ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
        }
        FailRename(c.error, c.times, c.moveError, c.moveTimes);
        const DWORD pausedBefore = PausedMs();

        const std::string outcome = SaveOutcome(20, path);

        if (c.outcome == Outcome::kReported) {
            EXPECT_EQ(outcome, CannotCreate(path, folderAtPath ? ERROR_ACCESS_DENIED : c.error));
            EXPECT_EQ(PausedMs(), pausedBefore) << "waited for an error that does not pass";
            EXPECT_EQ(fs::is_directory(path), folderAtPath);
            if (!folderAtPath) {
                EXPECT_EQ(ReadFileBytes(path), GridFile(12));
            }
        } else {
            EXPECT_EQ(outcome, "no error");
            EXPECT_EQ(ReadFileBytes(path), GridFile(20));
            if (c.outcome == Outcome::kWaitedAndSaved) {
                EXPECT_GT(PausedMs(), pausedBefore);
            } else {
                EXPECT_EQ(PausedMs(), pausedBefore) << "waited for a rename never offered";
            }
        }
        if (c.times == kAlways && c.outcome != Outcome::kReported) {
            // Within the folder, replacing, on the disk before it returns: one rename.
            EXPECT_EQ(MoveFlags(),
                      std::vector<DWORD>{MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH});
        }
        EXPECT_EQ(Names(dir.Path()), std::set<fs::path>{path.filename()});
        if (c.atPath == AtImagePath::kReadOnlyImage) {
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);  // for the folder's removal
        }
    }
}

struct HoldThroughoutCase {
    const char* name;
    DWORD renameError;  // always
    DWORD moveError;    // always, once the rename is not offered
    DWORD reported;
};

TEST_F(ReplacementCallsTest, HoldThroughoutIsReportedWithinAFewSecondsAndKeepsTheImage) {
    const HoldThroughoutCase cases[] = {
        {"sharing violation", ERROR_SHARING_VIOLATION, 0, ERROR_SHARING_VIOLATION},
        {"lock violation", ERROR_LOCK_VIOLATION, 0, ERROR_LOCK_VIOLATION},
        {"access denied", ERROR_ACCESS_DENIED, 0, ERROR_ACCESS_DENIED},
        {"move by name meets a sharing violation", ERROR_NOT_SUPPORTED, ERROR_SHARING_VIOLATION,
         ERROR_SHARING_VIOLATION},
        {"move by name denied", ERROR_INVALID_PARAMETER, ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TempDir dir;
        const fs::path path = dir.Path() / L"Доска.bmp";
        SystemCallsAgain();
        ASSERT_EQ(SaveOutcome(12, path), "no error");
        FailRename(c.renameError, kAlways, c.moveError, kAlways);
        const DWORD pausedBefore = PausedMs();

        EXPECT_EQ(SaveOutcome(20, path), CannotCreate(path, c.reported));

        EXPECT_EQ(ReadFileBytes(path), GridFile(12));
        EXPECT_EQ(Names(dir.Path()), std::set<fs::path>{path.filename()});
        EXPECT_GT(PausedMs() - pausedBefore, 0u);
        EXPECT_LE(PausedMs() - pausedBefore, 3000u) << "waited past a few seconds";
    }
}

struct AttributesCase {
    const char* name;
    DWORD attributes;  // the old image's, of those it passes on
};

// The image's attributes pass to the new one, whichever rename gives it the name, and an
// attribute the old one lacks is not added.
TEST_F(ReplacementCallsTest, NewImageHasTheOldOnesAttributes) {
    const AttributesCase cases[] = {
        {"none, read-only off", FILE_ATTRIBUTE_NORMAL},
        {"hidden", FILE_ATTRIBUTE_HIDDEN},
        {"archive", FILE_ATTRIBUTE_ARCHIVE},
        {"hidden and archive", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE},
    };
    const DWORD shown = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
    for (const bool oneStep : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (oneStep ? ", one-step rename" : ", move by name"));
            const testing::TempDir dir;
            const fs::path path = dir.Path() / L"Доска.bmp";
            SystemCallsAgain();
            ASSERT_EQ(SaveOutcome(12, path), "no error");
            ASSERT_TRUE(SetFileAttributesW(path.c_str(), c.attributes));
            // As the system keeps them: Wine shows every file as to be archived.
            const DWORD before = GetFileAttributesW(path.c_str()) & shown;
            ASSERT_EQ(before & c.attributes, c.attributes & shown);
            ASSERT_EQ(before & FILE_ATTRIBUTE_READONLY, 0u);
            FailRename(ERROR_NOT_SUPPORTED, oneStep ? 0 : kAlways);

            EXPECT_EQ(SaveOutcome(20, path), "no error");

            EXPECT_EQ(ReadFileBytes(path), GridFile(20));
            EXPECT_EQ(GetFileAttributesW(path.c_str()) & shown, before);
            EXPECT_EQ(Names(dir.Path()), std::set<fs::path>{path.filename()});
        }
    }
}

// What happens to the new file while the save holds it, before the one-step rename fails.
enum class Meanwhile {
    kOpenedElsewhere,       // another program opens it too, and lets go after the save
    kMovedAwayAndReplaced,  // another user moves it away and puts a file of theirs at its name
    kRemovalRefused,        // nothing, but the system refuses to remove it
    kRenamedAfterAll,       // it takes the image's name, and the rename still reports an error
};

struct LeftoverCase {
    const char* name;
    Meanwhile meanwhile;
};

// A refused save removes the new file through its own handle: the file it made, wherever that
// stands by now, never one another user has put under its name; a program that has it open too
// only delays its going; a removal the system refuses is named in the error; and a new file that
// has the image's name after all stays as the image.
TEST_F(ReplacementCallsTest, FailedSaveRemovesItsOwnNewFileAndNothingElse) {
    const LeftoverCase cases[] = {
        {"opened elsewhere", Meanwhile::kOpenedElsewhere},
        {"moved away, another file put at its name", Meanwhile::kMovedAwayAndReplaced},
        {"removal refused", Meanwhile::kRemovalRefused},
        {"renamed after all", Meanwhile::kRenamedAfterAll},
    };
    const std::string planted = "another user's file";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TempDir dir;
        const fs::path path = dir.Path() / L"Доска.bmp";
        SystemCallsAgain();
        ASSERT_EQ(SaveOutcome(12, path), "no error");
        fs::path newPath;
        Handle other;
        Calls().renameFile = [&](HANDLE file, const wchar_t* to, DWORD) {
            newPath = Beside(path);
            switch (c.meanwhile) {
                case Meanwhile::kOpenedElsewhere:
                    other = LookAt(newPath.c_str());
                    EXPECT_NE(other.get(), INVALID_HANDLE_VALUE);
                    break;
                case Meanwhile::kMovedAwayAndReplaced:
                    EXPECT_TRUE(
                        MoveFileExW(newPath.c_str(), (newPath.native() + L"-moved").c_str(), 0));
                    std::ofstream(newPath, std::ios::binary) << planted;
                    break;
                case Meanwhile::kRemovalRefused:
                    break;
                case Meanwhile::kRenamedAfterAll:
                    EXPECT_TRUE(RenameByHandle(file, to));
                    break;
            }
            SetLastError(ERROR_WRITE_PROTECT);
            return FALSE;
        };
        if (c.meanwhile == Meanwhile::kRemovalRefused) {
            Calls().removeFile = [](HANDLE) {
                SetLastError(ERROR_ACCESS_DENIED);
                return FALSE;
            };
        }

        const std::string outcome = SaveOutcome(20, path);
        other.reset();

        ASSERT_FALSE(newPath.empty());
        const std::string cannotCreate = CannotCreate(path, ERROR_WRITE_PROTECT);
        if (c.meanwhile == Meanwhile::kRemovalRefused) {
            EXPECT_TRUE(outcome.starts_with(cannotCreate)) << outcome;
            EXPECT_NE(outcome.find("Cannot remove file \"" + Utf8(newPath) + "\". " +
                                   SystemErrorText(ERROR_ACCESS_DENIED)),
                      std::string::npos)
                << outcome;
            EXPECT_TRUE(fs::exists(newPath));
            fs::remove(newPath);
        } else {
            EXPECT_EQ(outcome, cannotCreate);
        }
        EXPECT_EQ(ReadFileBytes(path),
                  GridFile(c.meanwhile == Meanwhile::kRenamedAfterAll ? 20 : 12));
        if (c.meanwhile == Meanwhile::kMovedAwayAndReplaced) {
            EXPECT_EQ(ReadFileBytes(newPath),
                      std::vector<std::uint8_t>(planted.begin(), planted.end()));
            fs::remove(newPath);
            // Windows removes the moved file by its handle; Wine's removal goes by the name it had.
            fs::remove(newPath.native() + L"-moved");
        }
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
        SystemCallsAgain();
        std::vector<fs::path> beside;
        Calls().renameFile = [&](HANDLE file, const wchar_t* to, DWORD flags) {
            beside.push_back(Beside(path));
            return SystemReplacementCalls().renameFile(file, to, flags);
        };
        Calls().moveFile = [&](const wchar_t* from, const wchar_t* to, DWORD flags) {
            beside.push_back(Shown(from));
            return SystemReplacementCalls().moveFile(from, to, flags);
        };

        ASSERT_EQ(SaveOutcome(12, path), "no error");
        EXPECT_EQ(SaveOutcome(20, path), "no error");

        EXPECT_EQ(ReadFileBytes(path), GridFile(20));
        EXPECT_EQ(Names(dir.Path()), std::set<fs::path>{path.filename()});
        ASSERT_FALSE(beside.empty());
        for (const auto& file : beside) {
            const std::wstring fileName = file.filename().wstring();
            EXPECT_EQ(file.parent_path(), path.parent_path());
            EXPECT_LE(fileName.size(), 255u) << file;
            EXPECT_FALSE(HasLoneSurrogate(fileName)) << file;
            EXPECT_TRUE(name.starts_with(fileName.substr(0, fileName.find(L".~")))) << file;
        }
    }
}

// What the image's path holds, in a word.
std::string Holding(const std::vector<std::uint8_t>& bytes,
                    const std::vector<std::uint8_t>& oldImage,
                    const std::vector<std::uint8_t>& newImage) {
    if (bytes == oldImage) {
        return "the old image";
    }
    if (bytes == newImage) {
        return "the new image";
    }
    if (bytes.size() == newImage.size() && newImage.size() > oldImage.size() &&
        std::equal(oldImage.begin(), oldImage.end(), bytes.begin()) &&
        std::equal(newImage.begin() + static_cast<std::ptrdiff_t>(oldImage.size()), newImage.end(),
                   bytes.begin() + static_cast<std::ptrdiff_t>(oldImage.size()))) {
        return "the old image with the new one's tail";
    }
    return std::to_string(bytes.size()) + " other bytes";
}

// The file beside the image, looked at by name: its length and, where asked, whether it is hidden.
std::string BesideImage(const fs::path& image, bool withAttributes) {
    const fs::path beside = Beside(image);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (beside.empty() || !GetFileAttributesExW(beside.c_str(), GetFileExInfoStandard, &data)) {
        return "nothing";
    }
    std::string text =
        std::to_string((ULONGLONG{data.nFileSizeHigh} << 32) | data.nFileSizeLow) + " bytes";
    if (withAttributes) {
        text += (data.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0 ? ", hidden" : ", not hidden";
    }
    return text;
}

// Notes in `steps` each flush and each name given, as the file beside the image and what the
// image's path holds at that moment; the calls in place do the work.
void NoteSteps(ReplacementCalls& calls, const fs::path& image, int oldCellSize, int newCellSize,
               std::vector<std::string>& steps) {
    const auto at = [image, oldImage = GridFile(oldCellSize), newImage = GridFile(newCellSize)] {
        // The new file, while the save holds it, lets no one else read it.
        if (!std::ifstream(image, std::ios::binary).is_open()) {
            return std::string("at the image's path a file closed to readers");
        }
        return "at the image's path " + Holding(ReadFileBytes(image), oldImage, newImage);
    };
    calls.flushFile = [flush = calls.flushFile, image, at, &steps](HANDLE file) {
        steps.push_back("flush: beside " + BesideImage(image, false) + ", " + at());
        return flush(file);
    };
    calls.renameFile = [rename = calls.renameFile, image, at, &steps](
                           HANDLE file, const wchar_t* to, DWORD flags) {
        std::string step = "name given: beside " + BesideImage(image, true) + ", " + at();
        const BOOL renamed = rename(file, to, flags);
        if (renamed) {
            steps.push_back(std::move(step));
        }
        return renamed;
    };
    calls.moveFile = [move = calls.moveFile, image, at, &steps](const wchar_t* from,
                                                                const wchar_t* to, DWORD flags) {
        std::string step = "name given: beside " + BesideImage(image, true) + ", " + at();
        const BOOL moved = move(from, to, flags);
        if (moved) {
            steps.push_back(std::move(step));
        }
        return moved;
    };
}

// A power cut after the new file takes the image's name leaves the new image only if its bytes
// were on the disk first: the new file is flushed whole, and its security and attributes passed
// on, while the path still holds the old image, by either rename.
TEST_F(ReplacementCallsTest, NewFileIsFlushedWholeBeforeItTakesTheImagesName) {
    for (const bool oneStep : {true, false}) {
        SCOPED_TRACE(oneStep ? "one-step rename" : "move by name");
        const testing::TempDir dir;
        const fs::path path = dir.Path() / L"Доска.bmp";
        SystemCallsAgain();
        ASSERT_EQ(SaveOutcome(12, path), "no error");
        ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN));
        if (oneStep) {
            // Wine has no FileRenameInfoEx; its FileRenameInfo renames the open file in one step.
            Calls().renameFile = [](HANDLE file, const wchar_t* to, DWORD) {
                return RenameByHandle(file, to) ? TRUE : FALSE;
            };
        } else {
            Calls().renameFile = [](HANDLE, const wchar_t*, DWORD) {
                SetLastError(ERROR_NOT_SUPPORTED);
                return FALSE;
            };
        }
        std::vector<std::string> steps;
        NoteSteps(Calls(), path, 12, 20, steps);

        EXPECT_EQ(SaveOutcome(20, path), "no error");

        const std::string newFile = std::to_string(GridFile(20).size()) + " bytes";
        EXPECT_EQ(steps, (std::vector<std::string>{
                             "flush: beside " + newFile + ", at the image's path the old image",
                             "name given: beside " + newFile +
                                 ", hidden, at the image's path the old image",
                         }));
        EXPECT_EQ(ReadFileBytes(path), GridFile(20));
        EXPECT_EQ(Names(dir.Path()), std::set<fs::path>{path.filename()});
    }
}

struct InPlaceFlushCase {
    const char* name;
    int oldCellSize;
    int newCellSize;
    std::vector<std::string> flushesSee;  // what the image's path holds at each flush
};

// Where the folder refuses new files, the image itself is written over: a longer image's tail is
// flushed before any old byte is overwritten, and the whole new image, cut to its length, before
// the save reports success.
TEST_F(ReplacementCallsTest, ImageWrittenInPlaceIsFlushedWholeBeforeTheSaveSucceeds) {
    const InPlaceFlushCase cases[] = {
        {"grows",
         12,
         20,
         {"at the image's path the old image with the new one's tail",
          "at the image's path the new image"}},
        {"shrinks", 20, 12, {"at the image's path the new image"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TempDir dir;
        const fs::path path = dir.Path() / L"Доска.bmp";
        SystemCallsAgain();
        ASSERT_EQ(SaveOutcome(c.oldCellSize, path), "no error");
        // Refused for want of rights, as Wine never refuses root.
        Calls().createFile = [](const wchar_t*, DWORD, DWORD, DWORD, DWORD) {
            SetLastError(ERROR_ACCESS_DENIED);
            return INVALID_HANDLE_VALUE;
        };
        std::vector<std::string> steps;
        NoteSteps(Calls(), path, c.oldCellSize, c.newCellSize, steps);

        EXPECT_EQ(SaveOutcome(c.newCellSize, path), "no error");

        std::vector<std::string> expected;
        for (const auto& holding : c.flushesSee) {
            expected.push_back("flush: beside nothing, " + holding);
        }
        EXPECT_EQ(steps, expected);
        EXPECT_EQ(ReadFileBytes(path), GridFile(c.newCellSize));
        EXPECT_EQ(Names(dir.Path()), std::set<fs::path>{path.filename()});
    }
}

}  // namespace
}  // namespace tavolix
