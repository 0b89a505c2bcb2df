#pragma once

// The field image as a BMP file beside the program's own file.

#include <string>
#include <string_view>

#include "field/field_image.h"
#include "field/file_error.h"

namespace tavolix {

// The full path of the running program's file, symbolic links resolved, as the system reported it
// the first time it was asked: asked at start-up, it stays the path the program was started from
// when its file is later deleted, replaced or moved. Throws std::filesystem::filesystem_error or
// std::system_error if the system cannot tell (and asks again on the next call).
std::string ProgramFilePath();

// Replaces the last extension of the path's file name with `extension`, or appends it when the
// name has none. Only dots after the last directory separator of this system count.
std::string ReplaceExtension(std::string_view path, std::string_view extension);

// The program's path with the extension ".bmp".
std::string FieldImagePath();

// Writes the image as an uncompressed 32-bit BMP, replacing the file at the path in one step: a
// failure leaves the previous file as it was (see WriteWholeFile for links, devices and folders
// that take no new file). The file is open only during the call. Throws FileError with
//   Cannot create file "<absolute path>". <system's text for the error>
// when the file cannot be made or opened for writing, and "Stream write error" when writing or
// closing it fails.
void SaveBitmapFile(const FieldImage& image, const std::string& path);

}  // namespace tavolix
