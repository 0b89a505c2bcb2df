// What is at the image's path before a save: what another user put there (a link, a pipe) never
// leads the writer elsewhere.

#include "field/existing_image_linux.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "field/file_error.h"

namespace tavolix {

namespace {

namespace fs = std::filesystem;

// The most links followed from the path, as the system itself does when opening.
constexpr int kMaxLinksFollowed = 40;

// The error for what the writer refuses to write to: the one the system itself gives for another
// user's link in a folder anyone may write to.
FileError Refused(const std::string& path) {
    return CannotCreateFileError(path, std::strerror(EACCES));
}

}  // namespace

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

ExistingImage OpenExistingImage(const std::string& path, const fs::path& target,
                                const std::function<void()>& betweenLookAndOpen) {
    ExistingImage existing;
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
    if (betweenLookAndOpen) {
        betweenLookAndOpen();
    }
    // A file the user may not write stays as it is, although the folder might let a new file
    // take its name. What was looked at may have been swapped since: no link is followed, no
    // pipe waited on, and what was opened is looked at again.
    existing.file =
        UniqueFd(::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!existing.file.IsOpen()) {
        // A link (ELOOP) or a pipe without a reader (ENXIO) put there since the look.
        if (errno == ELOOP || errno == ENXIO) {
            throw Refused(path);
        }
        throw CannotCreateFileError(path, std::strerror(errno));
    }
    if (::fstat(existing.file.Get(), &existing.status) != 0 || !S_ISREG(existing.status.st_mode)) {
        throw Refused(path);
    }
    return existing;
}

}  // namespace tavolix
