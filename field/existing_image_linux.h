#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "field/unique_fd_posix.h"

namespace tavolix {

// The file that writing to `path` would reach. A symbolic link there (or a chain of them) is
// followed, so that the link stays and its target gets the new bytes, but only a link of the
// user's own: the kernel's rule for folders anyone may write to (protected symlinks), kept in
// every folder. Another user's link is refused with EACCES, as the kernel refuses it.
std::filesystem::path FinalLinkTarget(const std::filesystem::path& path, std::error_code& error);

// The regular file at `target`, opened for writing, with its status; no descriptor when there is
// nothing there yet.
struct ExistingImage {
    UniqueFd file;
    struct stat status {};
};

// Anything but a regular file at `target` is refused (EACCES) and never opened: a device or a
// socket is no image, and opening a pipe would wait for a reader. What was looked at and swapped
// before it is opened is refused too. A folder gives EISDIR, a link (one at the end of too long a
// chain) ELOOP, and a file the user may not write the system's own error.
ExistingImage OpenExistingImage(const std::filesystem::path& target, std::error_code& error);

}  // namespace tavolix
