// Writing a whole file on POSIX systems. A regular file is never emptied to be rewritten: the new
// bytes go to a file beside it that has no name yet, which is synced to disk, named and renamed
// over the old one, so a failure at any point (a full disk, a kill, a power cut) leaves the old
// file as it was and nothing else, and two programs saving at once each leave a whole file.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <utility>

#include "field/existing_image_posix.h"
#include "field/file_error.h"
#include "field/replacement_file_posix.h"
#include "field/unique_fd_posix.h"
#include "field/whole_file_write.h"

namespace tavolix {

namespace {

namespace fs = std::filesystem;

constexpr mode_t kPermissionBits = 0777;

// The folder refuses the new file, or will not let it take the old one's name (a folder the user
// may not write, another user's file in a sticky folder): the one case for writing in place.
// Any other failure (a full disk, a quota, no descriptor left, an I/O error) keeps the old file.
bool IsRefusedByPermission(int error) {
    return error == EACCES || error == EPERM;
}

// Writes the bytes over the open file's and cuts it to their length. The new length is reserved
// first, so that a full disk fails before any old byte is touched; a failed write after that
// (an I/O error, a power cut) still loses the old contents.
void WriteInPlace(UniqueFd file, std::span<const std::uint8_t> bytes) {
    const auto length = static_cast<off_t>(bytes.size());
    int reserved;
    do {
        reserved = ::fallocate(file.Get(), FALLOC_FL_KEEP_SIZE, 0, length);
    } while (reserved != 0 && errno == EINTR);
    // A file system that reserves nothing is written all the same, as any program writes it.
    if (reserved != 0 && errno != EOPNOTSUPP && errno != ENOSYS) {
        throw StreamWriteError();
    }
    if (!WriteAll(file.Get(), bytes) || ::ftruncate(file.Get(), length) != 0 ||
        ::fsync(file.Get()) != 0 || !file.Close()) {
        throw StreamWriteError();
    }
}

// Makes the rename in the folder last through a power cut. A folder the user may not read cannot
// be opened to be synced, and some file systems sync no folder (EINVAL); the file has its name
// all the same. A failed sync is reported as what it is: the new file is in place, but whether
// it survives a power cut is not known.
void SyncFolder(const std::string& path, const fs::path& target) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const UniqueFd opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (opened.IsOpen() && ::fsync(opened.Get()) != 0 && errno != EINVAL) {
        throw SavedButNotSyncedError(path, std::strerror(errno));
    }
}

// Puts the bytes in a new file beside `target` and renames it over `target`. Returns 0 when
// done, or the system's error number when the folder takes no new file or does not let it take
// the name; nothing is left behind then. A failed write throws.
int ReplaceByRename(const fs::path& target, const ExistingImage& existing,
                    std::span<const std::uint8_t> bytes) {
    // Only the user's own file passes its permission bits and group on: another user's file open
    // to all must not make the user's new one so.
    const bool keepOwnership = existing.file.IsOpen() && existing.status.st_uid == ::geteuid();
    const mode_t mode = keepOwnership ? existing.status.st_mode & kPermissionBits : 0666;
    ReplacementFile file(target, mode);
    if (!file.IsCreated()) {
        return file.Error();
    }
    if (keepOwnership) {
        if (const int error = file.SetOwnership(mode, existing.status.st_gid); error != 0) {
            return error;
        }
    }
    if (!file.WriteAndSync(bytes)) {
        throw StreamWriteError();
    }
    return file.ReplaceTarget();
}

}  // namespace

void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    const fs::path target = FinalLinkTarget(path);
    if (!target.has_filename()) {
        throw CannotCreateFileError(path, std::strerror(EISDIR));
    }
    ExistingImage existing = OpenExistingImage(path, target);
    const int error = ReplaceByRename(target, existing, bytes);
    if (error == 0) {
        SyncFolder(path, target);
        return;
    }
    if (!existing.file.IsOpen() || !IsRefusedByPermission(error)) {
        throw CannotCreateFileError(path, std::strerror(error));
    }
    WriteInPlace(std::move(existing.file), bytes);
}

}  // namespace tavolix
