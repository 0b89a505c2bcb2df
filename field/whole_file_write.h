#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tavolix {

// Puts a file holding exactly these bytes at the path. An existing regular file is replaced in one
// step by a new file written and synced beside it; a failure, a full disk or a kill midway leaves
// it as it was. Where the folder refuses a new file for want of rights but the file itself may be
// written and has no other name (no hard link), it is written in place instead, the room for its
// new length taken before any old byte changes: the one case where a failed write (not a full
// disk) still loses the old contents.
//
// Linux:
// - a symbolic link is followed only where it is the user's own (protected symlinks, kept in every
//   folder): the link stays and its target is replaced. Another user's link, a pipe, a socket or
//   a device is refused (EACCES) and nothing is written;
// - the new file is unnamed (O_TMPFILE) until whole and synced; without unnamed files or /proc it
//   is a hidden ".<name>.<random>" from the start, which a kill midway leaves;
// - only from the user's own file does it take the group, the access ACL (or the permission bits)
//   and the user.* attributes; a group the user has left gets no rights on it;
// - in place only where st_nlink == 1, within the file size limit, the room reserved by fallocate
//   or, where there is none, by writing and syncing the new tail first;
// - the folder is synced after the rename (its file system where the folder cannot be read).
//
// Windows:
// - a link or other reparse point at the path is itself replaced; what it points to stays;
// - the new file takes the image's DACL, its owner where the user may give it, and its attributes
//   before the rename, or the save fails and the image stays; the rename is by the open handle
//   (FileRenameInfoEx), by name (MoveFileExW) where the system or file system lacks that;
// - a file another program holds is tried again for about a second;
// - a failed save removes its new file through the handle, never by a name another may have
//   taken meanwhile.
//
// Throws FileError: "Cannot create file "<absolute path>". <system's text>" when the file cannot be
// made, opened for writing or put in place, "Stream write error" when a write, the syncing or the
// closing fails, and on Linux SavedButNotSyncedError's text when the new file is in place but its
// folder could not be synced. A file the save made and could not remove is named after that
// message: " Cannot remove file "<absolute path>". <system's text>".
void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace tavolix
