#pragma once

#include <filesystem>
#include <string>

namespace tavolix::testing {

// Checks the file for a whole, uncompressed BMP of side × side pixels at 24 or 32 bits: its
// headers and its length, not its pixels. Returns what is wrong, or an empty string.
std::string CheckBitmapFile(const std::filesystem::path& path, int side);

}  // namespace tavolix::testing
