#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "field/unique_fd_posix.h"

namespace tavolix {

// The file that writing to `path` would reach. A symbolic link there (or a chain of them) is
// followed, so that the link stays and its target gets the new bytes, but only a link of the
// user's own: the kernel's rule for folders anyone may write to, kept in every folder. Throws
// FileError ("Permission denied", as the kernel says) at another user's link.
std::filesystem::path FinalLinkTarget(const std::string& path);

// The regular file at `target`, opened for writing, with its status; no descriptor when there is
// nothing there yet.
struct ExistingImage {
    UniqueFd file;
    struct stat status {};
};

// Anything but a regular file at `target` is refused (FileError, "Permission denied") and never
// opened: a device or a socket is no image, and opening a pipe would wait for a reader. What was
// looked at may be swapped before it is opened; `betweenLookAndOpen` runs there, for tests that
// make that swap. A file the user may not write fails with the system's text.
ExistingImage OpenExistingImage(const std::string& path, const std::filesystem::path& target,
                                const std::function<void()>& betweenLookAndOpen = {});

}  // namespace tavolix
