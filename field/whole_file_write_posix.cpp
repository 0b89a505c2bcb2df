// Writing a whole file on POSIX systems. A regular file is never emptied to be rewritten: the new
// bytes go to a hidden file beside it, which then takes its name in one rename, so a failure at
// any point leaves the old file as it was, and two programs saving at once each leave a whole
// file. Every system call of the writer is in this file.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "field/file_error.h"
#include "field/whole_file_write.h"

namespace tavolix {

namespace {

namespace fs = std::filesystem;

// Longest file name the usual file systems take, and the most links followed from the path, as
// the system itself does when opening.
constexpr std::size_t kMaxNameLength = 255;
constexpr int kMaxLinksFollowed = 40;
constexpr mode_t kPermissionBits = 0777;

class UniqueFd {
  public:
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    ~UniqueFd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }

    [[nodiscard]] int Get() const { return fd_; }
    [[nodiscard]] bool IsOpen() const { return fd_ >= 0; }

    // Some file systems (network, quota-limited) report a failed write only on closing: false
    // then, and the descriptor is gone either way.
    bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

  private:
    int fd_;
};

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// Opens the path as it is, creating or emptying a file there, and writes to it: what is there
// now is lost if the writing fails.
void WriteInPlace(const std::string& path, std::span<const std::uint8_t> bytes) {
    UniqueFd file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!file.IsOpen()) {
        throw CannotCreateFileError(path, std::strerror(errno));
    }
    if (!WriteAll(file.Get(), bytes) || !file.Close()) {
        throw StreamWriteError();
    }
}

// The file that writing to `path` would reach: a symbolic link there (or a chain of them) is
// followed, so that the link stays and its target gets the new bytes.
fs::path FinalLinkTarget(const fs::path& path) {
    fs::path current = path;
    for (int followed = 0; followed < kMaxLinksFollowed; ++followed) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(current, error))) {
            return current;
        }
        const fs::path target = fs::read_symlink(current, error);
        if (error) {
            return current;
        }
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return current;  // a loop: opening it reports that
}

// A new file beside the one it will replace, hidden and named after it, removed again unless it
// took the other's place.
class HiddenFileBeside {
  public:
    // Created as any new file there would be (the umask and the folder's default ACL apply), but
    // with no more rights than `mode`; Error() tells why not when it could not be.
    HiddenFileBeside(const fs::path& target, mode_t mode) {
        std::string name = ".";
        name.append(target.filename().string(), 0, kMaxNameLength - 8);
        name += '.';
        const std::size_t suffixStart = name.size();
        for (int attempt = 0; attempt < 100; ++attempt) {
            name.resize(suffixStart);
            AppendRandomSuffix(name);
            fs::path candidate = target.parent_path() / name;
            file_ =
                UniqueFd(::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
            if (file_.IsOpen()) {
                path_ = std::move(candidate);
                return;
            }
            error_ = errno;
            if (error_ != EEXIST) {
                return;
            }
        }
    }
    ~HiddenFileBeside() {
        file_ = UniqueFd();
        if (!path_.empty()) {
            ::unlink(path_.c_str());
        }
    }
    HiddenFileBeside(const HiddenFileBeside&) = delete;
    HiddenFileBeside& operator=(const HiddenFileBeside&) = delete;

    [[nodiscard]] bool IsCreated() const { return !path_.empty(); }
    [[nodiscard]] int Error() const { return error_; }

    // Gives it exactly these permission bits, where the umask took some away.
    bool SetPermissions(mode_t mode) {
        struct stat created {};
        if (::fstat(file_.Get(), &created) != 0) {
            return false;
        }
        return (created.st_mode & kPermissionBits) == mode || ::fchmod(file_.Get(), mode) == 0;
    }

    bool WriteAndClose(std::span<const std::uint8_t> bytes) {
        return WriteAll(file_.Get(), bytes) && file_.Close();
    }

    // The system's error number when the rename fails; 0 once the file has taken the name.
    int RenameTo(const fs::path& target) {
        if (::rename(path_.c_str(), target.c_str()) != 0) {
            return errno;
        }
        path_.clear();
        return 0;
    }

  private:
    // Six letters or digits: names another program saving at the same moment is unlikely to pick.
    static void AppendRandomSuffix(std::string& name) {
        static constexpr std::string_view kLetters =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        thread_local std::mt19937 engine{std::random_device{}()};
        std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
        for (int i = 0; i < 6; ++i) {
            name += kLetters[pick(engine)];
        }
    }

    UniqueFd file_;
    fs::path path_;
    int error_ = 0;
};

// Writes the bytes to a hidden file beside `target` and renames it over `target`. Returns 0 when
// done, or the system's error number when the folder takes no new file or does not let it take
// the name; nothing is left behind then. A failed write throws.
int ReplaceByRename(const fs::path& target, mode_t mode, bool keepMode,
                    std::span<const std::uint8_t> bytes) {
    HiddenFileBeside file(target, mode);
    if (!file.IsCreated()) {
        return file.Error();
    }
    if (keepMode && !file.SetPermissions(mode)) {
        const int error = errno;  // before removing the file can change it
        return error;
    }
    if (!file.WriteAndClose(bytes)) {
        throw StreamWriteError();
    }
    return file.RenameTo(target);
}

}  // namespace

void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    const fs::path target = FinalLinkTarget(path);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    // A device or a pipe is written to, never replaced; a folder, a path through a file or one
    // the system will not look at gets the system's own error from opening it.
    if (exists ? !S_ISREG(existing.st_mode) : errno != ENOENT || !target.has_filename()) {
        WriteInPlace(path, bytes);
        return;
    }
    if (exists) {
        // A file the user may not write stays as it is, although the folder would let a new file
        // take its name.
        UniqueFd check(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
        if (!check.IsOpen()) {
            throw CannotCreateFileError(path, std::strerror(errno));
        }
    }

    const mode_t mode = exists ? existing.st_mode & kPermissionBits : 0666;
    const int error = ReplaceByRename(target, mode, exists, bytes);
    if (error == 0) {
        return;
    }
    if (!exists) {
        throw CannotCreateFileError(path, std::strerror(error));
    }
    // The folder takes no new file (or will not let one replace the old), but the file itself may
    // be written: it is written in place. The one case where a failed write still loses the old
    // file's contents.
    WriteInPlace(path, bytes);
}

}  // namespace tavolix
