#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>

#include "field/unique_fd_posix.h"

namespace tavolix {

// The bits of a mode that say who may read, write and run the file; a new image never takes the
// old one's set-user-ID, set-group-ID or sticky bit.
inline constexpr mode_t kPermissionBits = 0777;

// The folder a path's file lies in: the current one for a bare name.
[[nodiscard]] std::filesystem::path FolderOf(const std::filesystem::path& path);

// The new file that takes an existing file's place in one rename. It is written while it has no
// name (O_TMPFILE), so that a save killed or cut off midway leaves nothing behind, and gets a
// name only once whole and on disk: the target's own where nothing is there, else a hidden one
// beside it, renamed over the target at once. Where the file system makes no unnamed files (or
// /proc, through which an unnamed file is named, is missing), it is a hidden file named after the
// target with a random suffix from the system's random source from the start. A name it still
// has when the object goes is removed. Each step gives the system's error, or none.
class ReplacementFile {
  public:
    // In the target's folder, with no more rights than `mode` (the umask and the folder's default
    // ACL apply, as to any new file); Error() tells why not when it could not be made.
    ReplacementFile(const std::filesystem::path& target, mode_t mode);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    [[nodiscard]] bool IsCreated() const { return file_.IsOpen(); }
    // Why it could not be made.
    [[nodiscard]] std::error_code Error() const { return error_; }
    [[nodiscard]] int Descriptor() const { return file_.Get(); }
    // The hidden name it has, if any.
    [[nodiscard]] const std::filesystem::path& HiddenName() const { return name_; }

    // Lets exactly those use it who may use `existing` (a file of the user's, `status` its
    // status), where the umask or the folder chose otherwise: its group, its access ACL whole or
    // its permission bits, and its user attributes (user.*) too. A group the user may no longer
    // give gets no right on it; where the file system keeps no ACL, the permission bits give the
    // group what the ACL gave the owning group. The rights are never more than the old file's on
    // the way.
    std::error_code TakeAccessOf(int existing, const struct stat& status);

    // Writes the bytes and puts them on the disk: else a power cut after the rename may leave an
    // empty file under the target's name.
    std::error_code WriteAndSync(std::span<const std::uint8_t> bytes);

    // Gives the unnamed file its name: the target's, where `targetIsFree` and nothing has taken it
    // meanwhile, else a hidden one.
    std::error_code Name(bool targetIsFree);
    // Whether it has taken the target's name.
    [[nodiscard]] bool IsInPlace() const { return inPlace_; }

    // Renames it from its hidden name over the target; where that fails, the target is as it was.
    std::error_code RenameOverTarget();

    // Removes the hidden name it still has; where that fails (an append-only folder, say), the
    // name is left.
    std::error_code RemoveHiddenName();

    // Closes it: an error where the file system reports a failed write only now.
    std::error_code Close();

  private:
    // A hidden name beside the target: "." + its name + "." + random letters and digits.
    [[nodiscard]] std::filesystem::path RandomNameBeside() const;

    std::filesystem::path target_;
    UniqueFd file_;
    std::filesystem::path name_;  // the hidden name, while it has one
    bool inPlace_ = false;
    std::error_code error_;
};

}  // namespace tavolix
