// Saves that meet a fault, injected by strace into the save's own system calls: a new file that
// cannot be made for want of room, descriptors or a working disk leaves the old image alone, a
// kill midway leaves nothing behind, and a failure after the new image is in place is reported
// as what it is.

#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "field/bitmap_encoding.h"
#include "field/field_grid.h"
#include "field/field_image_file.h"
#include "leftovers.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace tavolix {
namespace {

namespace fs = std::filesystem;
using testing::FolderContents;
using testing::ReadFileBytes;

std::vector<std::uint8_t> GridFile(int cellSize) {
    return EncodeBitmap(DrawFieldGrid(cellSize, 10));
}

fs::path Strace() {
    std::istringstream folders(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (fs::path candidate = fs::path(folder) / "strace";
            access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

struct ProbeRun {
    std::string output;
    bool succeeded;
};

// The probe saving the grid of `cellSize` at `path` once, its system calls as `injects` say;
// only those naming `onlyAt` exactly, where given.
ProbeRun SaveUnderStrace(const std::vector<std::string>& injects, int cellSize,
                         const fs::path& path, const fs::path& onlyAt = {}) {
    // LeakSanitizer cannot work under a tracer; the probe's leaks are checked elsewhere.
    std::vector<std::string> arguments{"-f",        "-qq", "-o",
                                       "/dev/null", "-E",  "ASAN_OPTIONS=detect_leaks=0"};
    if (!onlyAt.empty()) {
        arguments.insert(arguments.end(), {"-P", onlyAt.string()});
    }
    for (const std::string& inject : injects) {
        arguments.insert(arguments.end(), {"-e", "inject=" + inject});
    }
    arguments.insert(arguments.end(),
                     {TAVOLIX_FIELD_PROBE, "--save", std::to_string(cellSize), "1", path.string()});
    testing::ChildProcess probe(Strace(), arguments);
    std::string output = probe.ReadRestAndWait();
    return {std::move(output), probe.Succeeded()};
}

class InjectedFaultTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(Strace().empty()) << "strace is needed (scripts/ensure-packages linux-tests)";
        ASSERT_EQ(SaveError(10), "no error");
    }

    std::string SaveError(int cellSize) {
        try {
            SaveBitmapFile(DrawFieldGrid(cellSize, 10), Image().string());
        } catch (const FileError& error) {
            return error.what();
        }
        return "no error";
    }

    [[nodiscard]] fs::path Image() const { return dir_.Path() / "board.bmp"; }
    [[nodiscard]] const fs::path& Folder() const { return dir_.Path(); }

  private:
    testing::TempDir dir_;
};

// The new file is made in the image's folder: the one file opened by the folder's own path. Only
// a folder that refuses new files by permission lets the image be written in place; whatever
// else stops the new file, the old image stays as it was.
TEST_F(InjectedFaultTest, NewFileThatCannotBeMadeLeavesThePreviousImageAlone) {
    for (const int error : {ENOSPC, EDQUOT, EMFILE, ENFILE, EIO, EROFS}) {
        SCOPED_TRACE(std::strerror(error));
        const ProbeRun run = SaveUnderStrace(
            {std::string("openat:error=") + strerrorname_np(error)}, 12, Image(), Folder());

        EXPECT_FALSE(run.succeeded);
        EXPECT_EQ(run.output, "Cannot create file \"" + Image().string() + "\". " +
                                  std::strerror(error) + "\n");
        EXPECT_EQ(ReadFileBytes(Image()), GridFile(10));
        EXPECT_EQ(FolderContents(Folder()), std::set<fs::path>{"board.bmp"});
    }
}

// Killed anywhere until the finished image is named, the program has put nothing under a name:
// the folder holds the old image alone, and the next save leaves the new one alone.
TEST_F(InjectedFaultTest, KilledMidwayLeavesThePreviousImageAndNothingElse) {
    for (const char* call : {"write", "fsync", "getrandom", "linkat"}) {
        SCOPED_TRACE(call);
        const ProbeRun killed =
            SaveUnderStrace({std::string(call) + ":signal=SIGKILL:when=1"}, 12, Image());

        EXPECT_FALSE(killed.succeeded) << killed.output;
        EXPECT_EQ(ReadFileBytes(Image()), GridFile(10));
        EXPECT_EQ(FolderContents(Folder()), std::set<fs::path>{"board.bmp"});
    }
    EXPECT_EQ(SaveError(12), "no error");
    EXPECT_EQ(ReadFileBytes(Image()), GridFile(12));
    EXPECT_EQ(FolderContents(Folder()), std::set<fs::path>{"board.bmp"});
}

// Once the folder has taken the new file, a refusal of a later step is no refusal of new files
// by the folder: the save fails and the image is not written in place.
TEST_F(InjectedFaultTest, ARefusalAfterTheNewFileIsMadeKeepsThePreviousImage) {
    for (const char* fault :
         {"fchmod:error=EPERM", "getrandom:error=EPERM", "linkat:error=EACCES"}) {
        SCOPED_TRACE(fault);
        const int error = std::string_view(fault).ends_with("EACCES") ? EACCES : EPERM;
        const ProbeRun run = SaveUnderStrace({fault}, 12, Image());

        EXPECT_FALSE(run.succeeded);
        EXPECT_EQ(run.output, "Cannot create file \"" + Image().string() + "\". " +
                                  std::strerror(error) + "\n");
        EXPECT_EQ(ReadFileBytes(Image()), GridFile(10));
        EXPECT_EQ(FolderContents(Folder()), std::set<fs::path>{"board.bmp"});
    }
}

// A folder that takes new names but lets none be removed or replaced (append-only): the new file
// stays under its hidden name, and the message says so rather than the image being rewritten.
TEST_F(InjectedFaultTest, ANewFileThatCannotBeRemovedIsNamed) {
    const std::string output =
        SaveUnderStrace({"rename:error=EPERM", "unlink:error=EPERM"}, 12, Image()).output;

    const std::set<fs::path> contents = FolderContents(Folder());
    ASSERT_EQ(contents.size(), 2u);
    const fs::path leftover = *contents.begin();  // ".board.bmp.<random>" sorts first
    EXPECT_TRUE(leftover.string().starts_with(".board.bmp.")) << leftover;
    const std::string notPermitted = std::strerror(EPERM);
    EXPECT_EQ(output, "Cannot create file \"" + Image().string() + "\". " + notPermitted +
                          " Cannot remove file \"" + (Folder() / leftover).string() + "\". " +
                          notPermitted + "\n");
    EXPECT_EQ(ReadFileBytes(Image()), GridFile(10));
    EXPECT_EQ(ReadFileBytes(Folder() / leftover), GridFile(12));
}

// After the new image has taken the name, the folder is synced: where that fails (or the folder
// cannot even be opened for it), the message says the new image is there but not known to be on
// the disk.
TEST_F(InjectedFaultTest, AFolderSyncThatFailsIsReportedWithTheNewImageInPlace) {
    struct FolderSyncFault {
        const char* inject;
        bool onlyAtTheFolder;
    };
    for (const auto& [inject, onlyAtTheFolder] :
         {FolderSyncFault{"fsync:error=EIO:when=2", false},
          FolderSyncFault{"openat:error=EIO:when=2", true}}) {
        SCOPED_TRACE(inject);
        const ProbeRun run =
            SaveUnderStrace({inject}, 12, Image(), onlyAtTheFolder ? Folder() : fs::path());

        EXPECT_FALSE(run.succeeded);
        EXPECT_EQ(run.output, "File \"" + Image().string() +
                                  "\" is written, but the system could not confirm that it is "
                                  "safely on the disk. " +
                                  std::strerror(EIO) + "\n");
        EXPECT_EQ(ReadFileBytes(Image()), GridFile(12));
        EXPECT_EQ(FolderContents(Folder()), std::set<fs::path>{"board.bmp"});
        ASSERT_EQ(SaveError(10), "no error");
    }
}

}  // namespace
}  // namespace tavolix
