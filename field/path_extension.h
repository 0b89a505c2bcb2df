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

// Replaces the last extension of the path's file name with `extension`, or appends it when the
// name has none. Only dots after the last directory separator of this system count.
[[nodiscard]] std::string ReplaceExtension(std::string_view path, std::string_view extension);

}  // namespace tavolix
