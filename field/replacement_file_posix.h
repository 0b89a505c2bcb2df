#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "field/unique_fd_posix.h"

namespace tavolix {

// The new file that takes an existing file's place in one rename. It is written while it has no
// name (O_TMPFILE), so that a save killed or cut off midway leaves nothing behind, and gets a
// name beside the target only once whole. Where the file system makes no unnamed files, it is a
// hidden file named after the target with a random suffix from the system's random source;
// there alone a save killed midway leaves that file. Removed again unless it took the target's
// place.
class ReplacementFile {
  public:
    enum class Kind { kUnnamedWherePossible, kNamed };

    // In the target's folder, with no more rights than `mode` (the umask and the folder's default
    // ACL apply, as to any new file); Error() tells why not when it could not be made.
    ReplacementFile(const std::filesystem::path& target, mode_t mode,
                    Kind kind = Kind::kUnnamedWherePossible);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    [[nodiscard]] bool IsCreated() const { return file_.IsOpen(); }
    // The system's error number when it could not be made.
    [[nodiscard]] int Error() const { return error_; }

    // Gives it exactly these permission bits and this group, where the umask or the folder chose
    // otherwise. A group the user may no longer give keeps none of the bits for the group. The
    // system's error number, or 0.
    int SetOwnership(mode_t mode, gid_t group);

    // Writes the bytes and puts them on the disk: else a power cut after the rename may leave an
    // empty file under the target's name. False when a write or the sync fails.
    bool WriteAndSync(std::span<const std::uint8_t> bytes);

    // Renames it over the target: 0 once it has taken the target's place, or the system's error
    // number with the target as it was and nothing left behind.
    int ReplaceTarget();

  private:
    // A hidden name beside the target: "." + its name + "." + random letters and digits.
    [[nodiscard]] std::filesystem::path RandomNameBeside() const;
    // Gives the unnamed file a name beside the target: 0, or the system's error number.
    int Link();

    std::filesystem::path target_;
    UniqueFd file_;
    std::filesystem::path name_;  // empty while it has none
    int error_ = 0;
};

}  // namespace tavolix
