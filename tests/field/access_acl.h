#pragma once

// A file system of the test's own that keeps POSIX ACLs, and access ACLs written as setfacl's
// short text ("u::rw-,u:1001:rw-,g::r--,m::rw-,o::---"), so that a failing test shows who may
// do what.

#include <endian.h>
#include <linux/limits.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace tavolix::testing {

inline constexpr const char* kAccessAclName = "system.posix_acl_access";

// Puts this process into a mount namespace of its own, once, so that what it mounts is seen by
// it and its children alone and goes with it however it ends. Empty, or why it cannot.
inline std::string EnterPrivateMountNamespace() {
    static const std::string failure = []() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0) {
            return std::string("cannot make a mount namespace of its own: ") + std::strerror(errno);
        }
        // Else a mount would still pass to the namespace it came from.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            return std::string("cannot make its mounts private: ") + std::strerror(errno);
        }
        return {};
    }();
    return failure;
}

// A file system of `type` mounted on `folder` in the test's own mount namespace, unmounted when
// the object goes.
class PrivateMount {
  public:
    PrivateMount(std::filesystem::path folder, const char* type, const char* options = "")
        : folder_(std::move(folder)) {
        error_ = EnterPrivateMountNamespace();
        if (error_.empty() &&
            ::mount(type, folder_.c_str(), type, MS_NOSUID | MS_NODEV, options) != 0) {
            error_ = std::string("cannot mount a ") + type + ": " + std::strerror(errno);
        }
    }
    ~PrivateMount() {
        if (error_.empty()) {
            ::umount2(folder_.c_str(), MNT_DETACH);
        }
    }
    PrivateMount(const PrivateMount&) = delete;
    PrivateMount& operator=(const PrivateMount&) = delete;

    // Empty once mounted, else why not.
    [[nodiscard]] const std::string& Error() const { return error_; }

  private:
    std::filesystem::path folder_;
    std::string error_;
};

template <typename Raw>
void AppendRaw(std::string& value, const Raw& raw) {
    value.resize(value.size() + sizeof raw);
    std::memcpy(value.data() + value.size() - sizeof raw, &raw, sizeof raw);
}

// The value of an access (or default) ACL attribute for its short text.
inline std::string AclValue(std::string_view text) {
    std::string value;
    AppendRaw(value, posix_acl_xattr_header{htole32(POSIX_ACL_XATTR_VERSION)});
    std::istringstream entries{std::string(text)};
    for (std::string entry; std::getline(entries, entry, ',');) {
        const std::size_t second = entry.find(':', 2);
        if (entry.size() < 2 || entry[1] != ':' || second == std::string::npos ||
            entry.size() != second + 4) {
            throw std::invalid_argument("not an ACL entry: " + entry);
        }
        const std::string id = entry.substr(2, second - 2);
        std::uint16_t tag = 0;
        switch (entry[0]) {
            case 'u':
                tag = id.empty() ? ACL_USER_OBJ : ACL_USER;
                break;
            case 'g':
                tag = id.empty() ? ACL_GROUP_OBJ : ACL_GROUP;
                break;
            case 'm':
                tag = ACL_MASK;
                break;
            case 'o':
                tag = ACL_OTHER;
                break;
            default:
                throw std::invalid_argument("not an ACL entry: " + entry);
        }
        const auto perm = static_cast<std::uint16_t>((entry[second + 1] == 'r' ? ACL_READ : 0) |
                                                     (entry[second + 2] == 'w' ? ACL_WRITE : 0) |
                                                     (entry[second + 3] == 'x' ? ACL_EXECUTE : 0));
        const posix_acl_xattr_entry raw{
            htole16(tag), htole16(perm),
            htole32(id.empty() ? static_cast<std::uint32_t>(ACL_UNDEFINED_ID)
                               : static_cast<std::uint32_t>(std::stoul(id)))};
        AppendRaw(value, raw);
    }
    return value;
}

// Sets the file's ACL of that kind (kAccessAclName, or the default one of a folder) from its
// short text: the system's error number, or 0.
inline int SetAcl(const std::filesystem::path& file, std::string_view text,
                  const char* kind = kAccessAclName) {
    const std::string value = AclValue(text);
    return ::setxattr(file.c_str(), kind, value.data(), value.size(), 0) == 0 ? 0 : errno;
}

// The file's access ACL as short text, "" where it has none (its permission bits say it all).
inline std::string AccessAclText(const std::filesystem::path& file) {
    std::string value(XATTR_SIZE_MAX, '\0');
    const ssize_t length = ::getxattr(file.c_str(), kAccessAclName, value.data(), value.size());
    if (length < 0) {
        return errno == ENODATA || errno == ENOTSUP
                   ? std::string()
                   : std::string("unreadable: ") + std::strerror(errno);
    }
    std::string text;
    for (std::size_t at = sizeof(posix_acl_xattr_header);
         at + sizeof(posix_acl_xattr_entry) <= static_cast<std::size_t>(length);
         at += sizeof(posix_acl_xattr_entry)) {
        posix_acl_xattr_entry raw{};
        std::memcpy(&raw, value.data() + at, sizeof raw);
        const unsigned tag = le16toh(raw.e_tag);
        const unsigned perm = le16toh(raw.e_perm);
        text += text.empty() ? "" : ",";
        text += tag == ACL_USER_OBJ || tag == ACL_USER     ? 'u'
                : tag == ACL_GROUP_OBJ || tag == ACL_GROUP ? 'g'
                : tag == ACL_MASK                          ? 'm'
                                                           : 'o';
        text += ':';
        if (tag == ACL_USER || tag == ACL_GROUP) {
            text += std::to_string(le32toh(raw.e_id));
        }
        text += ':';
        text += (perm & ACL_READ) != 0 ? 'r' : '-';
        text += (perm & ACL_WRITE) != 0 ? 'w' : '-';
        text += (perm & ACL_EXECUTE) != 0 ? 'x' : '-';
    }
    return text;
}

}  // namespace tavolix::testing
