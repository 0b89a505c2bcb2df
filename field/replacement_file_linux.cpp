#include "field/replacement_file_linux.h"

#include <endian.h>
#include <fcntl.h>
#include <linux/limits.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tavolix {

namespace {

namespace fs = std::filesystem;

// Longest file name the usual file systems take.
constexpr std::size_t kMaxNameLength = 255;
constexpr std::size_t kSuffixLength = 12;
constexpr mode_t kGroupBits = 0070;
// Names tried before the save gives up: 12 random letters meet a file already there only where
// someone is making those names on purpose, and a save must not wait on that for ever.
constexpr int kNameAttempts = 100;
constexpr const char* kOwnDescriptors = "/proc/self/fd";
constexpr const char* kAccessAcl = "system.posix_acl_access";
constexpr std::string_view kUserAttributePrefix = "user.";
// Room for a file's attribute names, or one attribute's value, at the first try: a few names, an
// ACL of a hundred entries.
constexpr std::size_t kFirstAttributeBufferSize = 1024;
// An ACL entry's read, write and execute rights, placed as a permission bits' triple.
constexpr mode_t kRights = 07;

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

// An unnamed file is named by linking its /proc/self/fd entry: without /proc it could be made
// but never named.
bool CanNameUnnamedFiles() {
    return ::access(kOwnDescriptors, X_OK) == 0;
}

// The error the last failed call left in errno.
std::error_code LastError() {
    return {errno, std::generic_category()};
}

// What `get` (an flistxattr or fgetxattr of one file) puts in a buffer: first a small one, which
// holds what almost every file has, and only where that is too small (ERANGE) one of the largest
// size the system gives, which would cost its zeroing and the kernel's own buffer of that size on
// every save.
template <typename Get>
std::error_code ReadAttributeData(std::size_t largestSize, std::string& data, Get get) {
    for (std::size_t size = std::min(kFirstAttributeBufferSize, largestSize);; size = largestSize) {
        data.assign(size, '\0');
        const ssize_t length = get(data.data(), data.size());
        if (length >= 0) {
            data.resize(static_cast<std::size_t>(length));
            return {};
        }
        if (errno != ERANGE || size == largestSize) {
            return LastError();
        }
    }
}

// The names of the file's extended attributes; none where the file system keeps none.
std::error_code ListAttributes(int fd, std::vector<std::string>& names) {
    std::string list;
    if (const std::error_code error = ReadAttributeData(
            XATTR_LIST_MAX, list,
            [fd](char* data, std::size_t size) { return ::flistxattr(fd, data, size); });
        error) {
        return error.value() == ENOTSUP ? std::error_code() : error;
    }
    for (std::size_t start = 0; start < list.size();) {
        const std::size_t end = std::min(list.find('\0', start), list.size());
        names.emplace_back(list, start, end - start);
        start = end + 1;
    }
    return {};
}

std::error_code ReadAttribute(int fd, const std::string& name, std::string& value) {
    return ReadAttributeData(XATTR_SIZE_MAX, value, [fd, &name](char* data, std::size_t size) {
        return ::fgetxattr(fd, name.c_str(), data, size);
    });
}

// Calls `visit` with the tag and the rights of each entry of an ACL attribute's value (as the
// kernel stores it, little-endian); the rights it leaves are written back.
template <typename Visit>
void ForEachAclEntry(std::string& acl, Visit visit) {
    for (std::size_t at = sizeof(posix_acl_xattr_header);
         at + sizeof(posix_acl_xattr_entry) <= acl.size(); at += sizeof(posix_acl_xattr_entry)) {
        posix_acl_xattr_entry entry{};
        std::memcpy(&entry, acl.data() + at, sizeof entry);
        std::uint16_t rights = le16toh(entry.e_perm);
        visit(le16toh(entry.e_tag), rights);
        entry.e_perm = htole16(rights);
        std::memcpy(acl.data() + at, &entry, sizeof entry);
    }
}

void TakeOwningGroupsRightsAway(std::string& acl) {
    ForEachAclEntry(acl, [](std::uint16_t tag, std::uint16_t& rights) {
        if (tag == ACL_GROUP_OBJ) {
            rights = 0;
        }
    });
}

// The permission bits that give nobody more than the ACL did: the group's are what the owning
// group itself had, within the mask; named users and groups get nothing.
mode_t BitsWithin(std::string acl) {
    mode_t owner = 0;
    mode_t group = 0;
    mode_t mask = kRights;
    mode_t other = 0;
    ForEachAclEntry(acl, [&](std::uint16_t tag, std::uint16_t& rights) {
        const mode_t bits = rights & kRights;
        switch (tag) {
            case ACL_USER_OBJ:
                owner = bits;
                break;
            case ACL_GROUP_OBJ:
                group = bits;
                break;
            case ACL_MASK:
                mask = bits;
                break;
            case ACL_OTHER:
                other = bits;
                break;
            default:
                break;
        }
    });
    return owner << 6 | (group & mask) << 3 | other;
}

// Copies the user attributes (user.*) named; one removed since the names were read is gone from
// both.
std::error_code CopyUserAttributes(int from, int to, const std::vector<std::string>& names) {
    std::string value;
    for (const std::string& name : names) {
        if (!name.starts_with(kUserAttributePrefix)) {
            continue;
        }
        if (const std::error_code error = ReadAttribute(from, name, value); error) {
            if (error.value() == ENODATA) {
                continue;
            }
            return error;
        }
        if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) {
            return LastError();
        }
    }
    return {};
}

}  // namespace

fs::path FolderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

ReplacementFile::ReplacementFile(const fs::path& target, mode_t mode) : target_(target) {
    if (CanNameUnnamedFiles()) {
        file_ = UniqueFd(::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
        error_ = file_.IsOpen() ? std::error_code() : LastError();
        // A file system without unnamed files says so one of two ways; any other error is the
        // folder's answer to any new file.
        if (file_.IsOpen() || (error_.value() != EOPNOTSUPP && error_.value() != EISDIR)) {
            return;
        }
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        fs::path candidate = RandomNameBeside();
        if (candidate.empty()) {
            error_ = LastError();
            return;
        }
        file_ = UniqueFd(
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (file_.IsOpen()) {
            name_ = std::move(candidate);
            error_.clear();
            return;
        }
        error_ = LastError();
        if (error_.value() != EEXIST) {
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

std::error_code ReplacementFile::TakeAccessOf(int existing, const struct stat& status) {
    const int fd = file_.Get();
    std::vector<std::string> names;
    if (const std::error_code error = ListAttributes(existing, names); error) {
        return error;
    }
    // Read only where the list names it, so that an ACL that is there but cannot be read fails
    // the save rather than leaving the bits, whose group part is its mask, to speak for it.
    std::string acl;
    if (std::ranges::find(names, kAccessAcl) != names.end()) {
        if (const std::error_code error = ReadAttribute(existing, kAccessAcl, acl); error) {
            return error;
        }
    }
    struct stat created {};
    if (::fstat(fd, &created) != 0) {
        return LastError();
    }
    // The group first: changing it may clear bits the mode then sets again. A group the user has
    // left cannot be given (EPERM), and the rights meant for it must not go to the folder's group
    // instead; any other failure (the group's quota full, say) fails the save.
    bool groupGiven = created.st_gid == status.st_gid;
    if (!groupGiven) {
        if (::fchown(fd, static_cast<uid_t>(-1), status.st_gid) == 0) {
            groupGiven = true;
        } else if (errno != EPERM) {
            return LastError();
        }
    }
    mode_t mode = status.st_mode & kPermissionBits;
    if (!acl.empty()) {
        if (!groupGiven) {
            TakeOwningGroupsRightsAway(acl);
        }
        // Set whole, the ACL sets the permission bits with it; no chmod follows, which would
        // make the mask the group's bits.
        if (::fsetxattr(fd, kAccessAcl, acl.data(), acl.size(), 0) == 0) {
            return CopyUserAttributes(existing, fd, names);
        }
        if (errno != ENOTSUP) {
            return LastError();
        }
        mode = BitsWithin(acl);
    } else {
        // An ACL the new file took from the folder's default one gives rights the old file did
        // not, and more once the chmod makes its mask the group's bits.
        if (::fremovexattr(fd, kAccessAcl) != 0 && errno != ENODATA && errno != ENOTSUP) {
            return LastError();
        }
        if (!groupGiven) {
            mode &= ~kGroupBits;
        }
    }
    if ((created.st_mode & kPermissionBits) != mode && ::fchmod(fd, mode) != 0) {
        return LastError();
    }
    return CopyUserAttributes(existing, fd, names);
}

std::error_code ReplacementFile::WriteAndSync(std::span<const std::uint8_t> bytes) {
    if (!WriteAll(file_.Get(), bytes)) {
        // A write of no byte sets no errno: the disk took none.
        return errno != 0 ? LastError() : std::make_error_code(std::errc::no_space_on_device);
    }
    return ::fsync(file_.Get()) == 0 ? std::error_code() : LastError();
}

std::error_code ReplacementFile::Name(bool targetIsFree) {
    if (!name_.empty()) {
        return {};  // made with its name
    }
    // linkat through /proc is how a process names an unnamed file without privileges.
    const std::string self = std::string(kOwnDescriptors) + "/" + std::to_string(file_.Get());
    if (targetIsFree) {
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            inPlace_ = true;
            return {};
        }
        if (errno != EEXIST) {
            return LastError();
        }
        // Something took the name meanwhile: it is replaced like any file there.
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        fs::path candidate = RandomNameBeside();
        if (candidate.empty()) {
            return LastError();
        }
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            name_ = std::move(candidate);
            return {};
        }
        if (errno != EEXIST) {
            return LastError();
        }
    }
    return std::make_error_code(std::errc::file_exists);
}

std::error_code ReplacementFile::RenameOverTarget() {
    if (::rename(name_.c_str(), target_.c_str()) != 0) {
        return LastError();
    }
    name_.clear();
    inPlace_ = true;
    return {};
}

std::error_code ReplacementFile::RemoveHiddenName() {
    if (!name_.empty() && ::unlink(name_.c_str()) != 0) {
        return LastError();
    }
    name_.clear();
    return {};
}

std::error_code ReplacementFile::Close() {
    return file_.Close() ? std::error_code() : LastError();
}

}  // namespace tavolix
