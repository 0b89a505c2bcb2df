#pragma once

#include <string>
#include <string_view>

namespace tavolix {

// Characters that end a folder name in a path on the system the program runs on.
#if defined(_WIN32)
inline constexpr std::string_view kPathDelimiters = "\\/:";
#else
inline constexpr std::string_view kPathDelimiters = "/";
#endif

// ReplaceExtension with the delimiters given, so each system's rule can be exercised anywhere.
std::string ReplaceExtension(std::string_view path, std::string_view extension,
                             std::string_view delimiters);

}  // namespace tavolix
