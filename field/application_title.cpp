#include "field/application_title.h"

#include <filesystem>

#include "field/program_path.h"

namespace tavolix {

std::string TitleFromProgramPath(std::string_view programPath) {
    const std::string fileName = std::filesystem::path(programPath).filename().string();
    return fileName.substr(0, fileName.find('.'));
}

const std::string& ApplicationTitle() {
    static const std::string title = TitleFromProgramPath(ProgramFilePath());
    return title;
}

}  // namespace tavolix
