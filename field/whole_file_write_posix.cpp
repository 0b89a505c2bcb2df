// Writing a whole file on POSIX systems. A regular file is never emptied to be rewritten: the new
// bytes go to a hidden file beside it, which is synced to disk and then takes its name in one
// rename, so a failure at any point (a power cut included) leaves the old file as it was, and two
// programs saving at once each leave a whole file. What another user put at the path (a link, a
// pipe) never leads the writer elsewhere. Every system call of the writer is in this file.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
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

// The error for what the writer refuses to write to: the one the system itself gives for
// another user's link in a folder anyone may write to.
FileError Refused(const std::string& path) {
    return CannotCreateFileError(path, std::strerror(EACCES));
}

// The file that writing to `path` would reach: a symbolic link there (or a chain of them) is
// followed, so that the link stays and its target gets the new bytes, but only a link of the
// user's own. That is the kernel's rule for folders anyone may write to, kept in every folder: a
// link another user planted must not turn a save into a write to a file of the user's.
fs::path FinalLinkTarget(const std::string& path) {
    fs::path current = path;
    for (int followed = 0; followed < kMaxLinksFollowed; ++followed) {
        // The link itself, held open, so that its owner and its contents are those of one link.
        const UniqueFd link(::open(current.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat status {};
        if (!link.IsOpen() || ::fstat(link.Get(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return current;  // no link: what is there, if anything, is looked at next
        }
        if (status.st_uid != ::geteuid()) {
            throw Refused(path);
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlinkat(link.Get(), "", target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
            throw CannotCreateFileError(path, std::strerror(length < 0 ? errno : ENAMETOOLONG));
        }
        target.resize(static_cast<std::size_t>(length));
        const fs::path next(target);
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return current;  // a loop: looking at it reports that
}

// The regular file at `target`, opened for writing, with its status; no descriptor when there is
// nothing there yet. Anything but a regular file is refused before it is opened: a device or a
// socket is no image, and opening a pipe would wait for a reader.
struct ExistingFile {
    UniqueFd file;
    struct stat status {};
};

ExistingFile OpenExistingFile(const std::string& path, const fs::path& target) {
    ExistingFile existing;
    if (::lstat(target.c_str(), &existing.status) != 0) {
        if (errno == ENOENT) {
            return existing;
        }
        throw CannotCreateFileError(path, std::strerror(errno));
    }
    if (S_ISDIR(existing.status.st_mode)) {
        throw CannotCreateFileError(path, std::strerror(EISDIR));
    }
    if (S_ISLNK(existing.status.st_mode)) {
        throw CannotCreateFileError(path, std::strerror(ELOOP));
    }
    if (!S_ISREG(existing.status.st_mode)) {
        throw Refused(path);
    }
    // A file the user may not write stays as it is, although the folder might let a new file
    // take its name. What was looked at may have been swapped since: no link is followed, no
    // pipe waited on, and what was opened is looked at again.
    existing.file =
        UniqueFd(::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!existing.file.IsOpen()) {
        throw CannotCreateFileError(path, std::strerror(errno));
    }
    if (::fstat(existing.file.Get(), &existing.status) != 0 || !S_ISREG(existing.status.st_mode)) {
        throw Refused(path);
    }
    return existing;
}

// Empties the open file and writes the bytes to it: what it held is lost if the writing fails.
void WriteInPlace(const std::string& path, UniqueFd file, std::span<const std::uint8_t> bytes) {
    if (::ftruncate(file.Get(), 0) != 0) {
        throw CannotCreateFileError(path, std::strerror(errno));
    }
    if (!WriteAll(file.Get(), bytes) || ::fsync(file.Get()) != 0 || !file.Close()) {
        throw StreamWriteError();
    }
}

// Makes a rename in the folder last through a power cut. A folder the user may not read cannot
// be opened to be synced, and some file systems sync no folder; the file has its name all the
// same.
void SyncFolder(const fs::path& folder) {
    const UniqueFd opened(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (opened.IsOpen() && ::fsync(opened.Get()) != 0 && errno != EINVAL) {
        throw StreamWriteError();
    }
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

    // On disk before it takes the other's name: else a power cut may leave an empty file there.
    bool WriteSyncAndClose(std::span<const std::uint8_t> bytes) {
        return WriteAll(file_.Get(), bytes) && ::fsync(file_.Get()) == 0 && file_.Close();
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
    if (!file.WriteSyncAndClose(bytes)) {
        throw StreamWriteError();
    }
    const int error = file.RenameTo(target);
    if (error == 0) {
        SyncFolder(target.parent_path());
    }
    return error;
}

}  // namespace

void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    const fs::path target = FinalLinkTarget(path);
    if (!target.has_filename()) {
        throw CannotCreateFileError(path, std::strerror(EISDIR));
    }
    ExistingFile existing = OpenExistingFile(path, target);
    const bool exists = existing.file.IsOpen();

    // Only the user's own file passes its permission bits on: another user's file open to all
    // must not make the user's new one so.
    const bool keepMode = exists && existing.status.st_uid == ::geteuid();
    const mode_t mode = keepMode ? existing.status.st_mode & kPermissionBits : 0666;
    const int error = ReplaceByRename(target, mode, keepMode, bytes);
    if (error == 0) {
        return;
    }
    if (!exists) {
        throw CannotCreateFileError(path, std::strerror(error));
    }
    // The folder takes no new file (or will not let one replace the old), but the file itself may
    // be written: it is written in place. The one case where a failed write still loses the old
    // file's contents.
    WriteInPlace(path, std::move(existing.file), bytes);
}

}  // namespace tavolix
