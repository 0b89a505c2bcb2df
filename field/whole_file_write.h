#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tavolix {

// Puts a file holding exactly these bytes at the path. An existing regular file is replaced in one
// step (a new file written beside it takes its name); a failure, a full disk or a kill midway
// leaves it as it was and leaves no other file behind.
//
// On POSIX systems the new file has no name until it is whole and on disk (where the file system
// makes unnamed files; elsewhere a kill midway leaves a hidden file beside it), and it keeps the
// old one's group, access ACL (or permission bits) and user attributes only where the old one was
// the user's own; a group the user has left gets no rights on it. A symbolic link
// at the path is followed only where it is the user's own (the kernel's rule for folders anyone
// may write to): the link stays and its target is replaced. Another user's link, a pipe, a socket
// or a device at the path is refused ("Permission denied") and nothing is written. Where the
// folder refuses a new file by permission (or will not let it replace the old one) but the file
// itself is writable, the file is written in place, its new length reserved first: the one case
// where a failed write (not a full disk) still loses the old contents.
//
// On Windows a link or other reparse point at the path is itself replaced by the new file and
// what it points to is left alone; an existing file passes its security and attributes to the new
// one before the name passes, and where it cannot, the save fails and the file stays. A file
// another program holds open (the old file, the new one) is tried again for about a second. An
// existing file in a folder that refuses new files for want of rights (never for a full disk) is
// written in place, the room for its new length taken before any old byte is overwritten.
//
// Throws FileError: "Cannot create file "<absolute path>". <system's text>" when the file cannot be
// made or opened for writing, "Stream write error" when a write, the syncing or the closing fails,
// and on POSIX systems SavedButNotSyncedError's text when the new file is in place but its folder
// could not be synced. A file the save made and could not remove is named after that message
// ("Cannot remove file "<path>". <system's text>").
void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace tavolix
