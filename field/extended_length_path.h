#pragma once

// The "\\?\" form of a full Windows path, which the wide file calls take at any length, past
// MAX_PATH too.

#include <string>

namespace tavolix {

// A drive path gets "\\?\" before it, a network path \\server\share\... becomes
// \\?\UNC\server\share\..., and a path already in that form stays as it is.
[[nodiscard]] std::wstring ExtendedLengthPath(const std::wstring& fullPath);

}  // namespace tavolix
