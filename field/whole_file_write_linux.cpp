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
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <utility>

#include "field/existing_image_linux.h"
#include "field/file_error.h"
#include "field/replacement_file_linux.h"
#include "field/unique_fd_posix.h"
#include "field/whole_file_write.h"

namespace tavolix {

namespace {

namespace fs = std::filesystem;

constexpr mode_t kOwnerBits = 0700;

std::error_code LastError() {
    return {errno, std::generic_category()};
}

// The folder refuses the new file, or will not let it take the old one's name (a folder the user
// may not write, another user's file in a sticky folder): the one case for writing in place.
// Any other failure (a full disk, a quota, no descriptor left, an I/O error) keeps the old file.
bool IsRefusedByPermission(std::error_code error) {
    return error == std::errc::permission_denied || error == std::errc::operation_not_permitted;
}

FileError CannotCreate(const std::string& path, std::error_code error) {
    return CannotCreateFileError(path, error.message());
}

// The error of a save that failed once its new file was made, after the file's hidden name (where
// it has one) is removed: a name that cannot be removed is named after the failure.
FileError RemovingTheNewFile(const FileError& error, ReplacementFile& file) {
    const fs::path hidden = file.HiddenName();
    const std::error_code removalError = file.RemoveHiddenName();
    if (!removalError) {
        return error;
    }
    return WithLeftover(error, fs::absolute(hidden).lexically_normal().string(),
                        removalError.message());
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
// only then), and the file is cut back to its old length if that fails. `rest` is then what is
// still to be written, from the start.
std::error_code TakeRoomForNewLength(int fd, off_t oldLength, std::span<const std::uint8_t> bytes,
                                     std::span<const std::uint8_t>& rest) {
    rest = bytes;
    int reserved;
    do {
        reserved = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size()));
    } while (reserved != 0 && errno == EINTR);
    if (reserved == 0) {
        return {};
    }
    if (!ReservesNoRoom(errno)) {
        return LastError();
    }
    const auto overwritten = std::min(static_cast<std::size_t>(oldLength), bytes.size());
    if (overwritten == bytes.size()) {
        return {};
    }
    if (::lseek(fd, oldLength, SEEK_SET) != oldLength ||
        !WriteAll(fd, bytes.subspan(overwritten)) || ::fsync(fd) != 0 ||
        ::lseek(fd, 0, SEEK_SET) != 0) {
        const std::error_code failure = std::make_error_code(std::errc::io_error);
        // The old image alone again; where even that fails, the write's failure is the one told.
        [[maybe_unused]] const int cutBack = ::ftruncate(fd, oldLength);
        return failure;
    }
    rest = bytes.first(overwritten);
    return {};
}

// Writes the bytes over the open file's and cuts it to their length. What would make the writing
// fail for want of room is found before any old byte is touched: the process's file size limit,
// and the disk, whose room for the new length is taken first. A failed write after that (an I/O
// error, a kill, a power cut) still loses the old contents.
std::error_code WriteInPlace(ExistingImage existing, std::span<const std::uint8_t> bytes) {
    const int fd = existing.file.Get();
    if (PassesFileSizeLimit(bytes.size())) {
        return std::make_error_code(std::errc::file_too_large);
    }
    std::span<const std::uint8_t> rest;
    if (const std::error_code error = TakeRoomForNewLength(fd, existing.status.st_size, bytes, rest);
        error) {
        return error;
    }
    if (!WriteAll(fd, rest) || ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 ||
        ::fsync(fd) != 0 || !existing.file.Close()) {
        return std::make_error_code(std::errc::io_error);
    }
    return {};
}

// Makes the new name in the folder last through a power cut. Some file systems sync no folder
// (EINVAL); a folder the user may not read cannot be opened, and its whole file system is synced
// instead. Anything else that fails is reported as what it is: the new file is in place, but
// whether it survives a power cut is not known.
std::error_code SyncFolder(const fs::path& target, ReplacementFile& file) {
    const UniqueFd opened(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::error_code synced;
    if (opened.IsOpen()) {
        if (::fsync(opened.Get()) != 0 && errno != EINVAL) {
            synced = LastError();
        }
    } else if (errno == EACCES) {
        if (::syncfs(file.Descriptor()) != 0) {
            synced = LastError();
        }
    } else {
        synced = LastError();
    }
    // Closed only now, so that the name is given and taken with nothing in between.
    if (!synced) {
        synced = file.Close();
    }
    return synced;
}

}  // namespace

void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::error_code error;
    const fs::path target = FinalLinkTarget(path, error);
    if (error) {
        throw CannotCreate(path, error);
    }
    if (!target.has_filename()) {
        throw CannotCreate(path, std::make_error_code(std::errc::is_a_directory));
    }
    ExistingImage existing = OpenExistingImage(target, error);
    if (error) {
        throw CannotCreate(path, error);
    }
    const bool exists = existing.file.IsOpen();
    // Only a file no other name leads to is written in place: through a hard link
    // (st_nlink > 1) it would be someone else's file too.
    const auto writeInPlace = [&] {
        if (existing.status.st_nlink != 1) {
            throw CannotCreate(path, std::make_error_code(std::errc::permission_denied));
        }
        if (WriteInPlace(std::move(existing), bytes)) {
            throw StreamWriteError();
        }
    };

    // Only the user's own file passes on who may use it (its permission bits or access ACL, its
    // group) and its user attributes: another user's file open to all must not make the user's
    // new one so. Until its group is set, the new file is the user's alone.
    const bool keepOwnership = exists && existing.status.st_uid == ::geteuid();
    const mode_t mode = keepOwnership ? existing.status.st_mode & kPermissionBits : 0666;
    ReplacementFile file(target, keepOwnership ? mode & kOwnerBits : mode);
    if (!file.IsCreated()) {
        if (exists && IsRefusedByPermission(file.Error())) {
            writeInPlace();
            return;
        }
        throw CannotCreate(path, file.Error());
    }
    if (keepOwnership) {
        if (error = file.TakeAccessOf(existing.file.Get(), existing.status); error) {
            throw RemovingTheNewFile(CannotCreate(path, error), file);
        }
    }
    if (file.WriteAndSync(bytes)) {
        throw RemovingTheNewFile(StreamWriteError(), file);
    }
    if (error = file.Name(!exists); error) {
        throw RemovingTheNewFile(CannotCreate(path, error), file);
    }
    if (!file.IsInPlace()) {
        if (error = file.RenameOverTarget(); error) {
            const FileError failure = RemovingTheNewFile(CannotCreate(path, error), file);
            // Written in place only once the new file is gone again.
            if (file.HiddenName().empty() && exists && IsRefusedByPermission(error)) {
                writeInPlace();
                return;
            }
            throw failure;
        }
    }
    if (error = SyncFolder(target, file); error) {
        throw SavedButNotSyncedError(path, error.message());
    }
}

}  // namespace tavolix
