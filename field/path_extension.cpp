#include "field/path_extension.h"

#include "field/path_extension_for_testing.h"

namespace tavolix {

std::string ReplaceExtension(std::string_view path, std::string_view extension,
                             std::string_view delimiters) {
    const std::size_t lastDelimiter = path.find_last_of(delimiters);
    const std::size_t nameStart = lastDelimiter == std::string_view::npos ? 0 : lastDelimiter + 1;
    const std::size_t dot = path.find_last_of('.');
    // In "a.b/c" the dot at 1 lies before nameStart 4, so nothing is cut; ".x" is all extension.
    const bool hasExtension = dot != std::string_view::npos && dot >= nameStart;

    // The old dot is cut too, so `extension` must bring its own.
    std::string result(path.substr(0, hasExtension ? dot : path.size()));
    result += extension;
    return result;
}

std::string ReplaceExtension(std::string_view path, std::string_view extension) {
    return ReplaceExtension(path, extension, kPathDelimiters);
}

}  // namespace tavolix
