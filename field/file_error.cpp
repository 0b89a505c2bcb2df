#include "field/file_error.h"

#include <filesystem>
#include <system_error>

namespace tavolix {

namespace {

std::string ExpandedPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

}  // namespace

FileError CannotCreateFileError(const std::string& path, std::string_view systemText) {
    // NOLINTNEXTLINE(modernize-return-braced-init-list): FileError's constructor is explicit.
    return FileError(CannotCreateFileMessage(ExpandedPath(path), systemText));
}

FileError SavedButNotSyncedError(const std::string& path, std::string_view systemText) {
    // NOLINTNEXTLINE(modernize-return-braced-init-list): FileError's constructor is explicit.
    return FileError("File \"" + ExpandedPath(path) +
                     "\" is written, but the system could not confirm that it is safely on the "
                     "disk. " +
                     std::string(systemText));
}

}  // namespace tavolix
