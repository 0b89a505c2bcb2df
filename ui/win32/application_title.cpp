#include "ui/win32/application_title.h"

#include "field/field_image_file.h"
#include "field/path_extension.h"

namespace tavolix::win32 {

std::string TitleFromProgramPath(std::string_view programPath) {
    const std::size_t lastDelimiter = programPath.find_last_of(kPathDelimiters);
    std::string_view name = lastDelimiter == std::string_view::npos
                                ? programPath
                                : programPath.substr(lastDelimiter + 1);
    return std::string(name.substr(0, name.find('.')));
}

const std::string& ApplicationTitle() {
    static const std::string title = TitleFromProgramPath(ProgramFilePath());
    return title;
}

}  // namespace tavolix::win32
