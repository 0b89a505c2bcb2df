#include "app/program_copy.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include <QByteArray>
#include <QFile>

#include "field/program_path.h"
#include "field/unique_fd_posix.h"

namespace tavolix {

namespace {

// Names the program's file handed down to the copy: "<descriptor>:<device>:<inode>".
constexpr char kProgramFileVariable[] = "TAVOLIX_PROGRAM_FILE";

// MFD_EXEC (Linux 6.3): a copy that may be run even where the system makes copies in memory
// unrunnable by default (vm.memfd_noexec). Older systems refuse the flag, and run any copy.
constexpr unsigned int kRunnable = 0x0010U;

// The system's error for what failed with the program's file named, errno taken before anything
// else could change it.
[[noreturn]] void Fail(const char* what, const std::string& program) {
    const int error = errno;
    throw std::system_error(error, std::generic_category(),
                            std::string(what) + " \"" + program + '"');
}

struct stat StatusOf(int fd, const std::string& program) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        Fail("the program's own file", program);
    }
    return status;
}

// Takes one number of the variable's value, and the ':' after it unless it is the last.
template <typename Number>
bool TakeNumber(std::string_view& text, Number& number, bool last) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end == text.data()) {
        return false;
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    if (last) {
        return text.empty();
    }
    if (!text.starts_with(':')) {
        return false;
    }
    text.remove_prefix(1);
    return true;
}

// In the copy: the program's file as handed down, the variable gone from the environment before
// anything could hand it on. It must be the very file the copy was made from, and a file.
void TakeHandedDownProgramFile(const char* value) {
    const std::string handedDown = value;
    ::unsetenv(kProgramFileVariable);
    std::string_view text = handedDown;
    int fd = -1;
    dev_t device = 0;
    ino_t inode = 0;
    struct stat status {};
    if (!TakeNumber(text, fd, false) || !TakeNumber(text, device, false) ||
        !TakeNumber(text, inode, true) || fd < 0 || ::fstat(fd, &status) != 0 ||
        !S_ISREG(status.st_mode) || status.st_dev != device || status.st_ino != inode) {
        throw std::runtime_error(std::string("the program's own file handed down in ") +
                                 kProgramFileVariable + " (\"" + handedDown +
                                 "\") is not the one its copy was made from");
    }
    // Held for the whole run, and by nothing the program starts.
    if (::fcntl(fd, F_SETFD, FD_CLOEXEC) != 0) {
        Fail("the program's own file handed down as", handedDown);
    }
    TakeProgramFileFrom(fd);
}

// The seals the copy in memory carries; a file of any other kind carries none.
constexpr int kCopySeals = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL;

// Whether this process runs from such a copy: only then was the variable set by the program
// itself, rather than by whoever started it, who must not name the program's file for it.
bool RunsFromSealedCopy() {
    const UniqueFd running(::open("/proc/self/exe", O_RDONLY | O_CLOEXEC));
    if (!running.IsOpen()) {
        return false;
    }
    const int seals = ::fcntl(running.Get(), F_GET_SEALS);
    return seals >= 0 && (seals & kCopySeals) == kCopySeals;
}

// Copies the file into a new file in memory, sealed against change, and returns that.
UniqueFd CopyInMemory(int from, const std::string& program) {
    UniqueFd copy(::memfd_create("tavolix", MFD_CLOEXEC | MFD_ALLOW_SEALING | kRunnable));
    if (!copy.IsOpen() && errno == EINVAL) {
        copy = UniqueFd(::memfd_create("tavolix", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    }
    if (!copy.IsOpen()) {
        Fail("a copy in memory of the program's own file", program);
    }
    std::array<std::uint8_t, 1 << 16> buffer{};
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            Fail("reading the program's own file", program);
        }
        if (got == 0) {
            break;
        }
        if (!WriteAll(copy.Get(), std::span<const std::uint8_t>(buffer.data(),
                                                                static_cast<std::size_t>(got)))) {
            Fail("a copy in memory of the program's own file", program);
        }
    }
    if (::fcntl(copy.Get(), F_ADD_SEALS, kCopySeals) != 0) {
        Fail("sealing the copy in memory of the program's own file", program);
    }
    return copy;
}

}  // namespace

void RunFromCopyWhereQtCannotReadTheProgramsPath(char* argv[]) {
    if (const char* handedDown = std::getenv(kProgramFileVariable)) {
        if (RunsFromSealedCopy()) {
            TakeHandedDownProgramFile(handedDown);
            return;
        }
        // Set by whoever started the program, not by the program: it names nothing.
        ::unsetenv(kProgramFileVariable);
    }
    std::string program;
    try {
        program = ProgramFilePath();
    } catch (const std::exception&) {
        return;
    }
    // As Qt reads the path: where the bytes come back the same, Qt searches the program's own
    // folder, which the program keeps out of its plugin folders.
    const QByteArray bytes(program.data(), static_cast<qsizetype>(program.size()));
    if (QFile::encodeName(QFile::decodeName(bytes)) == bytes) {
        return;
    }
    // The file that runs, whatever its name leads to now; read through the very descriptor that
    // is handed down, so that the copy is of that file.
    const UniqueFd file(::open("/proc/self/exe", O_PATH | O_CLOEXEC));
    if (!file.IsOpen()) {
        Fail("the program's own file", program);
    }
    const std::string link = "/proc/self/fd/" + std::to_string(file.Get());
    const UniqueFd contents(::open(link.c_str(), O_RDONLY | O_CLOEXEC));
    if (!contents.IsOpen()) {
        Fail("reading the program's own file", program);
    }
    const struct stat status = StatusOf(file.Get(), program);
    const UniqueFd copy = CopyInMemory(contents.Get(), program);
    const std::string handedDown = std::to_string(file.Get()) + ':' +
                                   std::to_string(status.st_dev) + ':' +
                                   std::to_string(status.st_ino);
    if (::fcntl(file.Get(), F_SETFD, 0) != 0 ||
        ::setenv(kProgramFileVariable, handedDown.c_str(), 1) != 0) {
        Fail("handing down to its copy the program's own file", program);
    }
    ::fexecve(copy.Get(), argv, environ);
    const int error = errno;
    ::unsetenv(kProgramFileVariable);
    throw std::system_error(
        error, std::generic_category(),
        "starting the copy in memory of the program's own file \"" + program + "\"");
}

}  // namespace tavolix
