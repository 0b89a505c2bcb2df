// What is at the image's path before a save: what another user put there (a link, a pipe) never
// leads the writer elsewhere.

#include "field/existing_image_linux.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <functional>
#include <string>

#include "field/existing_image_linux_for_testing.h"

namespace tavolix {

namespace {

namespace fs = std::filesystem;

// The most links followed from the path, as the system itself does when opening.
constexpr int kMaxLinksFollowed = 40;

// The error for what the writer refuses to write to: the one the system itself gives for another
// user's link in a folder anyone may write to.
std::error_code Refused() {
    return std::make_error_code(std::errc::permission_denied);
}

std::error_code Failed(int error) {
    return {error, std::generic_category()};
}

}  // namespace

fs::path FinalLinkTarget(const fs::path& path, std::error_code& error) {
    error.clear();
    fs::path current = path;
    for (int followed = 0; followed < kMaxLinksFollowed; ++followed) {
        // A first look, which is all that a path with no link at its end (almost every save's)
        // takes; what is there, if anything, is looked at next.
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return current;
        }
        // The link itself, held open, so that its owner and its contents are those of one link.
        const UniqueFd link(::open(current.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!link.IsOpen() || ::fstat(link.Get(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return current;
        }
        if (status.st_uid != ::geteuid()) {
            error = Refused();
            return {};
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlinkat(link.Get(), "", target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
            error = Failed(length < 0 ? errno : ENAMETOOLONG);
            return {};
        }
        target.resize(static_cast<std::size_t>(length));
        const fs::path next(target);
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return current;  // a loop: looking at it reports that
}

ExistingImage OpenExistingImageSwappedBetween(const fs::path& target, std::error_code& error,
                                              const std::function<void()>& betweenLookAndOpen) {
    error.clear();
    ExistingImage existing;
    if (::lstat(target.c_str(), &existing.status) != 0) {
        if (errno != ENOENT) {
            error = Failed(errno);
        }
        return existing;
    }
    if (S_ISDIR(existing.status.st_mode)) {
        error = Failed(EISDIR);
        return existing;
    }
    if (S_ISLNK(existing.status.st_mode)) {
        error = Failed(ELOOP);
        return existing;
    }
    if (!S_ISREG(existing.status.st_mode)) {
        error = Refused();
        return existing;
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
        error = errno == ELOOP || errno == ENXIO ? Refused() : Failed(errno);
        return existing;
    }
    if (::fstat(existing.file.Get(), &existing.status) != 0 || !S_ISREG(existing.status.st_mode)) {
        error = Refused();
        existing.file = UniqueFd();  // closed: no descriptor to write through or into
    }
    return existing;
}

ExistingImage OpenExistingImage(const fs::path& target, std::error_code& error) {
    return OpenExistingImageSwappedBetween(target, error, {});
}

}  // namespace tavolix
