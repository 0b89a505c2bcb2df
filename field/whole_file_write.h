#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tavolix {

// Creates the file (or empties an existing one), writes all the bytes and closes it again.
// Throws FileError: "Cannot create file "<absolute path>". <system's text>" when it cannot be
// opened for writing, "Stream write error" when a write or the closing fails.
void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace tavolix
