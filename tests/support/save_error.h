#pragma once

#include <string>

#include "field/field_grid.h"
#include "field/field_image_file.h"

namespace tavolix::testing {

// Saves the default grid to the path: the message of the FileError it raised, or "no error".
inline std::string SaveError(const std::string& path) {
    try {
        SaveBitmapFile(DrawFieldGrid(20, 10), path);
    } catch (const FileError& error) {
        return error.what();
    }
    return "no error";
}

}  // namespace tavolix::testing
