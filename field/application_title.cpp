#include "field/application_title.h"

#include "field/path_extension.h"
#include "field/program_path.h"

namespace tavolix {

std::string TitleFromProgramPath(std::string_view programPath) {
    // The path's own bytes, not std::filesystem::path: on Windows that reads a narrow string in
    // the ANSI code page and would garble a UTF-8 name.
    const std::size_t folderEnd = programPath.find_last_of(kPathDelimiters);
    const std::string_view fileName =
        folderEnd == std::string_view::npos ? programPath : programPath.substr(folderEnd + 1);
    return std::string(fileName.substr(0, fileName.find('.')));
}

const std::string& ApplicationTitle() {
    static const std::string title = TitleFromProgramPath(ProgramFilePath());
    return title;
}

}  // namespace tavolix
