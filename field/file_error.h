#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tavolix {

// A file could not be created or written; what() is the text to show the user as it is.
class FileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// "<failure> "<fullPath>". <systemText>". Inline, as the messages below, so that a writer whose
// system made the path absolute itself (Windows) does not link the expansion further down, and
// with it std::filesystem.
inline std::string FileFailureMessage(std::string_view failure, std::string_view fullPath,
                                      std::string_view systemText) {
    std::string message(failure);
    message.append(" \"").append(fullPath).append("\". ").append(systemText);
    return message;
}

// The file could not be opened or made at all.
inline std::string CannotCreateFileMessage(std::string_view fullPath, std::string_view systemText) {
    return FileFailureMessage("Cannot create file", fullPath, systemText);
}

// A file the save made for itself could not be removed again.
inline std::string CannotRemoveFileMessage(std::string_view fullPath, std::string_view systemText) {
    return FileFailureMessage("Cannot remove file", fullPath, systemText);
}

// The save failed and left a file it made, which it could not remove: the failure's message, and
// after it the leftover named, so that the user knows what is left in the folder.
inline FileError WithLeftover(const FileError& failure, std::string_view leftoverFullPath,
                              std::string_view systemText) {
    // NOLINTNEXTLINE(modernize-return-braced-init-list): FileError's constructor is explicit.
    return FileError(std::string(failure.what()) + ' ' +
                     CannotRemoveFileMessage(leftoverFullPath, systemText));
}

// The file was opened but writing or closing it failed.
inline constexpr std::string_view kStreamWriteErrorMessage = "Stream write error";

// The error with that message for the path made absolute.
FileError CannotCreateFileError(const std::string& path, std::string_view systemText);

// The error with kStreamWriteErrorMessage.
inline FileError StreamWriteError() {
    // NOLINTNEXTLINE(modernize-return-braced-init-list): FileError's constructor is explicit.
    return FileError(std::string(kStreamWriteErrorMessage));
}

// The file has its new contents under its name, but the system could not confirm that they are
// on the disk: a power cut may still bring the old ones back.
FileError SavedButNotSyncedError(const std::string& path, std::string_view systemText);

}  // namespace tavolix
