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

// "Cannot create file "<fullPath>". <systemText>": the file could not be opened or made at all.
// Inline, so that a writer whose system made the path absolute itself (Windows) does not link
// the expansion below, and with it std::filesystem.
inline std::string CannotCreateFileMessage(std::string_view fullPath, std::string_view systemText) {
    std::string message = "Cannot create file \"";
    message.append(fullPath).append("\". ").append(systemText);
    return message;
}

// The error with that message for the path made absolute.
FileError CannotCreateFileError(const std::string& path, std::string_view systemText);

// "Stream write error": the file was opened but writing or closing it failed.
FileError StreamWriteError();

// The file has its new contents under its name, but the system could not confirm that they are
// on the disk: a power cut may still bring the old ones back.
FileError SavedButNotSyncedError(const std::string& path, std::string_view systemText);

}  // namespace tavolix
