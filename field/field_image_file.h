#pragma once

// The field image as a BMP file beside the program's own file.

#include <string>

#include "field/field_image.h"
#include "field/file_error.h"

namespace tavolix {

// The program's path with the extension ".bmp".
[[nodiscard]] std::string FieldImagePath();

// Writes the image as an uncompressed 32-bit BMP, replacing the file at the path in one step: a
// failure leaves the previous file as it was (see WriteWholeFile for links, devices and folders
// that take no new file). The file is open only during the call. Throws FileError with
//   Cannot create file "<absolute path>". <system's text for the error>
// when the file cannot be made or opened for writing, and "Stream write error" when writing or
// closing it fails.
void SaveBitmapFile(const FieldImage& image, const std::string& path);

}  // namespace tavolix
