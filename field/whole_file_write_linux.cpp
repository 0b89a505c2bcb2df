// Writing a whole file on Linux. A regular file is never emptied to be rewritten: the new
// bytes go to a file beside it that has no name yet, which is synced to disk, named and renamed
// over the old one, so a failure at any point (a full disk, a kill, a power cut) leaves the old
// file as it was, and two programs saving at once each leave a whole file.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <utility>

#include "field/existing_image_linux.h"
#include "field/file_error.h"
#include "field/replacement_file_linux.h"
#include "field/unique_fd_posix.h"
#include "field/whole_file_write.h"

namespace tavolix {

namespace {

namespace fs = std::filesystem;

constexpr mode_t kPermissionBits = 0777;
constexpr mode_t kOwnerBits = 0700;

// The folder refuses the new file, or will not let it take the old one's name (a folder the user
// may not write, another user's file in a sticky folder): the one case for writing in place.
// Any other failure (a full disk, a quota, no descriptor left, an I/O error) keeps the old file.
bool IsRefusedByPermission(int error) {
    return error == EACCES || error == EPERM;
}

// The error of a save that failed once its new file was made, after the file's hidden name (where
// it has one) is removed: a name that cannot be removed is named after the failure.
FileError RemovingTheNewFile(const FileError& error, ReplacementFile& file) {
    const fs::path hidden = file.HiddenName();
    const int removalError = file.RemoveHiddenName();
    if (removalError == 0) {
        return error;
    }
    // NOLINTNEXTLINE(modernize-return-braced-init-list): FileError's constructor is explicit.
    return FileError(std::string(error.what()) + ' ' +
                     CannotRemoveFileMessage(fs::absolute(hidden).lexically_normal().string(),
                                             std::strerror(removalError)));
}

// The writes would pass the size the process may give a file (its RLIMIT_FSIZE).
bool PassesFileSizeLimit(std::size_t length) {
    rlimit limit{};
    return ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
           length > limit.rlim_cur;
}

// fallocate's failure says only that no room can be reserved so: the file system has no such
// operation (many FUSE and network ones; ENOTSUP is the same number) or the kernel, or a
// sandbox's filter, has no such call.
bool ReservesNoRoom(int error) {
    return error == EOPNOTSUPP || error == ENOSYS;
}

// Takes the room for the new length on the disk without touching an old byte, so that a full disk
// fails before the rewrite begins. The file system reserves it where it can; elsewhere what goes
// past the old end is written first and synced (a network file system may find the disk full
// only then), and the file is cut back to its old length if that fails. Returns the bytes still
// to be written, from the start.
std::span<const std::uint8_t> TakeRoomForNewLength(int fd, off_t oldLength,
                                                   std::span<const std::uint8_t> bytes) {
    int reserved;
    do {
        reserved = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size()));
    } while (reserved != 0 && errno == EINTR);
    if (reserved == 0) {
        return bytes;
    }
    if (!ReservesNoRoom(errno)) {
        throw StreamWriteError();
    }
    const auto overwritten = std::min(static_cast<std::size_t>(oldLength), bytes.size());
    if (overwritten == bytes.size()) {
        return bytes;
    }
    if (::lseek(fd, oldLength, SEEK_SET) != oldLength ||
        !WriteAll(fd, bytes.subspan(overwritten)) || ::fsync(fd) != 0 ||
        ::lseek(fd, 0, SEEK_SET) != 0) {
        // The old image alone again; where even that fails, the write's failure is the one told.
        [[maybe_unused]] const int cutBack = ::ftruncate(fd, oldLength);
        throw StreamWriteError();
    }
    return bytes.first(overwritten);
}

// Writes the bytes over the open file's and cuts it to their length. What would make the writing
// fail for want of room is found before any old byte is touched: the process's file size limit,
// and the disk, whose room for the new length is taken first. A failed write after that (an I/O
// error, a kill, a power cut) still loses the old contents. Only a file no other name leads to is
// written so: through a hard link it would be someone else's file too.
void WriteInPlace(const std::string& path, ExistingImage existing,
                  std::span<const std::uint8_t> bytes) {
    if (existing.status.st_nlink != 1) {
        throw CannotCreateFileError(path, std::strerror(EACCES));
    }
    const int fd = existing.file.Get();
    if (PassesFileSizeLimit(bytes.size())) {
        throw StreamWriteError();
    }
    const std::span<const std::uint8_t> rest =
        TakeRoomForNewLength(fd, existing.status.st_size, bytes);
    if (!WriteAll(fd, rest) || ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 ||
        ::fsync(fd) != 0 || !existing.file.Close()) {
        throw StreamWriteError();
    }
}

// Makes the new name in the folder last through a power cut. Some file systems sync no folder
// (EINVAL); a folder the user may not read cannot be opened, and its whole file system is synced
// instead. Anything else that fails is reported as what it is: the new file is in place, but
// whether it survives a power cut is not known.
void SyncFolder(const std::string& path, const fs::path& target, ReplacementFile& file) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const UniqueFd opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    int synced = 0;
    if (opened.IsOpen()) {
        synced = ::fsync(opened.Get()) == 0 || errno == EINVAL ? 0 : errno;
    } else if (errno == EACCES) {
        synced = ::syncfs(file.Descriptor()) == 0 ? 0 : errno;
    } else {
        synced = errno;
    }
    // Closed only now, so that the name is given and taken with nothing in between.
    if (synced == 0 && !file.Close()) {
        synced = errno;
    }
    if (synced != 0) {
        throw SavedButNotSyncedError(path, std::strerror(synced));
    }
}

}  // namespace

void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    const fs::path target = FinalLinkTarget(path);
    if (!target.has_filename()) {
        throw CannotCreateFileError(path, std::strerror(EISDIR));
    }
    ExistingImage existing = OpenExistingImage(path, target);
    const bool exists = existing.file.IsOpen();

    // Only the user's own file passes on who may use it (its permission bits or access ACL, its
    // group) and its user attributes: another user's file open to all must not make the user's
    // new one so. Until its group is set, the new file is the user's alone.
    const bool keepOwnership = exists && existing.status.st_uid == ::geteuid();
    const mode_t mode = keepOwnership ? existing.status.st_mode & kPermissionBits : 0666;
    ReplacementFile file(target, keepOwnership ? mode & kOwnerBits : mode);
    if (!file.IsCreated()) {
        if (exists && IsRefusedByPermission(file.Error())) {
            WriteInPlace(path, std::move(existing), bytes);
            return;
        }
        throw CannotCreateFileError(path, std::strerror(file.Error()));
    }
    if (keepOwnership) {
        if (const int error = file.TakeAccessOf(existing.file.Get(), existing.status); error != 0) {
            throw RemovingTheNewFile(CannotCreateFileError(path, std::strerror(error)), file);
        }
    }
    if (!file.WriteAndSync(bytes)) {
        throw RemovingTheNewFile(StreamWriteError(), file);
    }
    if (const int error = file.Name(!exists); error != 0) {
        throw RemovingTheNewFile(CannotCreateFileError(path, std::strerror(error)), file);
    }
    if (!file.IsInPlace()) {
        const int renameError = file.RenameOverTarget();
        if (renameError != 0) {
            const FileError failure =
                RemovingTheNewFile(CannotCreateFileError(path, std::strerror(renameError)), file);
            // Written in place only once the new file is gone again.
            if (file.HiddenName().empty() && exists && IsRefusedByPermission(renameError)) {
                WriteInPlace(path, std::move(existing), bytes);
                return;
            }
            throw failure;
        }
    }
    SyncFolder(path, target, file);
}

}  // namespace tavolix
