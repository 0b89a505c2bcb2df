#include "field/replacement_file_posix.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string_view>

namespace tavolix {

namespace {

namespace fs = std::filesystem;

// Longest file name the usual file systems take.
constexpr std::size_t kMaxNameLength = 255;
constexpr std::size_t kSuffixLength = 12;
constexpr mode_t kPermissionBits = 0777;
constexpr mode_t kGroupBits = 0070;
constexpr int kNameAttempts = 100;
constexpr const char* kOwnDescriptors = "/proc/self/fd";

// Letters and digits drawn from the system's random source: a name another user cannot foresee
// and claim first, nor another save pick at the same moment.
bool AppendRandomSuffix(std::string& name) {
    // 64 of them, so that each byte picks one with no letter favoured.
    static constexpr std::string_view kLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    static_assert(kLetters.size() == 64);
    std::array<unsigned char, kSuffixLength> random{};
    std::size_t filled = 0;
    while (filled < random.size()) {
        const ssize_t got = ::getrandom(random.data() + filled, random.size() - filled, 0);
        if (got < 0 && errno != EINTR) {
            return false;
        }
        filled += got > 0 ? static_cast<std::size_t>(got) : 0;
    }
    for (const unsigned char byte : random) {
        name += kLetters[byte % kLetters.size()];
    }
    return true;
}

fs::path FolderOf(const fs::path& target) {
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

// An unnamed file is named by linking its /proc/self/fd entry: without /proc it could be made
// but never named.
bool CanNameUnnamedFiles() {
    return ::access(kOwnDescriptors, X_OK) == 0;
}

}  // namespace

ReplacementFile::ReplacementFile(const fs::path& target, mode_t mode, Kind kind) : target_(target) {
    if (kind == Kind::kUnnamedWherePossible && CanNameUnnamedFiles()) {
        file_ = UniqueFd(::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
        error_ = file_.IsOpen() ? 0 : errno;
        // A file system without unnamed files says so one of two ways; any other error is the
        // folder's answer to any new file.
        if (file_.IsOpen() || (error_ != EOPNOTSUPP && error_ != EISDIR)) {
            return;
        }
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        fs::path candidate = RandomNameBeside();
        if (candidate.empty()) {
            error_ = errno;
            return;
        }
        file_ = UniqueFd(
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (file_.IsOpen()) {
            name_ = std::move(candidate);
            error_ = 0;
            return;
        }
        error_ = errno;
        if (error_ != EEXIST) {
            return;
        }
    }
}

ReplacementFile::~ReplacementFile() {
    if (!name_.empty()) {
        ::unlink(name_.c_str());
    }
}

fs::path ReplacementFile::RandomNameBeside() const {
    std::string name = ".";
    name.append(target_.filename().string(), 0, kMaxNameLength - 2 - kSuffixLength);
    name += '.';
    if (!AppendRandomSuffix(name)) {
        return {};
    }
    return target_.parent_path() / name;
}

int ReplacementFile::SetOwnership(mode_t mode, gid_t group) {
    struct stat created {};
    if (::fstat(file_.Get(), &created) != 0) {
        return errno;
    }
    // The group first: changing it may clear bits the mode then sets again. A group the user has
    // left cannot be given, and the bits meant for it must not go to the folder's group instead.
    if (created.st_gid != group && ::fchown(file_.Get(), static_cast<uid_t>(-1), group) != 0) {
        mode &= ~kGroupBits;
    }
    if ((created.st_mode & kPermissionBits) != mode && ::fchmod(file_.Get(), mode) != 0) {
        return errno;
    }
    return 0;
}

bool ReplacementFile::WriteAndSync(std::span<const std::uint8_t> bytes) {
    return WriteAll(file_.Get(), bytes) && ::fsync(file_.Get()) == 0;
}

int ReplacementFile::Name(bool targetIsFree) {
    if (!name_.empty()) {
        return 0;  // made with its name
    }
    // linkat through /proc is how a process names an unnamed file without privileges.
    const std::string self = std::string(kOwnDescriptors) + "/" + std::to_string(file_.Get());
    if (targetIsFree) {
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            inPlace_ = true;
            return 0;
        }
        if (errno != EEXIST) {
            return errno;
        }
        // Something took the name meanwhile: it is replaced like any file there.
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        fs::path candidate = RandomNameBeside();
        if (candidate.empty()) {
            return errno;
        }
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            name_ = std::move(candidate);
            return 0;
        }
        if (errno != EEXIST) {
            return errno;
        }
    }
    return EEXIST;
}

int ReplacementFile::RenameOverTarget() {
    if (::rename(name_.c_str(), target_.c_str()) != 0) {
        return errno;
    }
    name_.clear();
    inPlace_ = true;
    return 0;
}

int ReplacementFile::RemoveHiddenName() {
    if (!name_.empty() && ::unlink(name_.c_str()) != 0) {
        return errno;
    }
    name_.clear();
    return 0;
}

}  // namespace tavolix
