#pragma once

// What tests of ReplaceExtension reach beyond its contract.

#include <string>
#include <string_view>

#include "field/path_extension.h"

namespace tavolix {

// ReplaceExtension with the delimiters given, so that each system's rule is checked on any.
[[nodiscard]] std::string ReplaceExtension(std::string_view path, std::string_view extension,
                                           std::string_view delimiters);

}  // namespace tavolix
