/*
 * Checks which path a program reports for itself and that its image lands beside it, by running
 * copies of a probe program in temporary folders. The probe prints its own path and the image's
 * path, one to a line, and leaves the image in the folder. One test runs the probe to its end
 * through a shell; another holds it at a prompt while its file is deleted, replaced or moved. Both
 * compare the printed paths and the image's bytes with a grid encoded here.
 */
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "child_process.h"
#include "field/bitmap_encoding.h"
#include "field/field_grid.h"
#include "field/field_image_file.h"
#include "field/program_path.h"
#include "leftovers.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace tavolix {
namespace {

namespace fs = std::filesystem;
using testing::FolderContents;

TEST(ProgramFilePathTest, IsTheRunningProgramsFile) {
    const fs::path path = ProgramFilePath();
    EXPECT_TRUE(path.is_absolute()) << path;
    // Compares the files themselves, not the spelling of the paths, so a link on the way to either
    // one does no harm.
    EXPECT_TRUE(fs::equivalent(path, TAVOLIX_FIELD_TESTS_FILE)) << path;
}

struct ProbeRun {
    int exitStatus;
    std::string output;
};

// The quotes keep the shell from splitting or parsing names such as "board (deleted)"; a path
// holding a single quote would break them. Error output joins the same pipe, so it shows in a
// failed assertion.
ProbeRun RunProgram(const fs::path& program) {
    struct PipeCloser {
        void operator()(std::FILE* pipe) const { pclose(pipe); }
    };
    const std::string command = "'" + program.string() + "' 2>&1";
    auto pipe = std::unique_ptr<std::FILE, PipeCloser>(popen(command.c_str(), "r"));
    if (!pipe) {
        return {-1, "popen failed"};
    }
    ProbeRun run{0, {}};
    char chunk[512];
    while (const std::size_t read = std::fread(chunk, 1, sizeof chunk, pipe.get())) {
        run.output.append(chunk, read);
    }
    // Releasing the pointer first keeps the deleter from closing the pipe a second time. The
    // result is the wait status, which is 0 only for a normal exit with code 0.
    run.exitStatus = pclose(pipe.release());
    return run;
}

struct ProgramNameCase {
    const char* programName;
    const char* imageName;
};

// A copy, not a link: the system reports where the program file really lies.
TEST(FieldImagePathTest, ImageLandsBesideTheProgramOnAPathLongerThan260Characters) {
    const ProgramNameCase cases[] = {
        {"board", "board.bmp"}, {"a.b.exe", "a.b.bmp"}, {"board (deleted)", "board (deleted).bmp"}};
    const testing::TempDir dir;
    fs::path folder = dir.Path() / "my.tools";
    // Three names of 100 characters and their separators add 303 to the path, while each name
    // stays within the usual limit of 255.
    for (const char letter : {'d', 'e', 'f'}) {
        folder /= std::string(100, letter);
    }
    fs::create_directories(folder);
    // The output is compared as text with the path the system reports, so links in the temporary
    // folder's path are resolved first.
    folder = fs::canonical(folder);
    ASSERT_GT(folder.string().size(), 300u);

    const auto expectedFile = EncodeBitmap(DrawFieldGrid(20, 10));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.programName);
        const fs::path program = folder / c.programName;
        fs::copy_file(TAVOLIX_FIELD_PROBE, program);

        const ProbeRun run = RunProgram(program);
        ASSERT_EQ(run.exitStatus, 0) << run.output;
        EXPECT_EQ(run.output, program.string() + "\n" + (folder / c.imageName).string() + "\n");
        EXPECT_EQ(testing::ReadFileBytes(folder / c.imageName), expectedFile);
    }
}

enum class WhileRunning { kDeleted, kReplaced, kMoved };

struct ProgramFileGoneCase {
    const char* name;
    WhileRunning change;    // what happens to the program's file while the program runs
    bool pathAskedAtStart;  // as the window does for its title
    std::set<fs::path> folderAfterwards;
};

// While a program runs, the system reports its deleted or replaced file with " (deleted)"
// appended, and a moved one by its new name; the image still goes where the program was started
// from.
TEST(FieldImagePathTest, ImageKeepsTheProgramsNameAfterItsFileIsDeletedOrReplaced) {
    const ProgramFileGoneCase cases[] = {
        {"deleted, path asked at start", WhileRunning::kDeleted, true, {"board.bmp"}},
        {"deleted, path first asked afterwards", WhileRunning::kDeleted, false, {"board.bmp"}},
        {"replaced, path asked at start", WhileRunning::kReplaced, true, {"board", "board.bmp"}},
        {"replaced, path first asked afterwards",
         WhileRunning::kReplaced,
         false,
         {"board", "board.bmp"}},
        {"moved, path asked at start", WhileRunning::kMoved, true, {"moved", "board.bmp"}},
    };
    const auto expectedFile = EncodeBitmap(DrawFieldGrid(20, 10));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TempDir dir;
        const fs::path folder = fs::canonical(dir.Path());
        const fs::path program = folder / "board";
        fs::copy_file(TAVOLIX_FIELD_PROBE, program);

        std::vector<std::string> arguments = {"--wait-for-line"};
        if (!c.pathAskedAtStart) {
            arguments.emplace_back("--path-unasked-at-start");
        }
        testing::ChildProcess probe(program, arguments);
        // The file may change only after this line arrives: by then the probe is running.
        ASSERT_EQ(probe.ReadLine(), "started");
        if (c.change == WhileRunning::kMoved) {
            fs::rename(program, folder / "moved");
        } else {
            // A replacement also starts with a removal, because copy_file refuses an existing
            // target; the copy is then a new file under the old name.
            fs::remove(program);
        }
        if (c.change == WhileRunning::kReplaced) {
            fs::copy_file(TAVOLIX_FIELD_PROBE, program);
        }
        probe.WriteLine("go");
        const std::string output = probe.ReadRestAndWait();

        ASSERT_TRUE(probe.Succeeded()) << output;
        EXPECT_EQ(output, program.string() + "\n" + (folder / "board.bmp").string() + "\n");
        EXPECT_EQ(testing::ReadFileBytes(folder / "board.bmp"), expectedFile);
        EXPECT_EQ(FolderContents(folder), c.folderAfterwards);
    }
}

}  // namespace
}  // namespace tavolix
