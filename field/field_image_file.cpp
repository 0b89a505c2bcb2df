#include "field/field_image_file.h"

#include "field/bitmap_encoding.h"
#include "field/path_extension.h"
#include "field/program_path.h"
#include "field/whole_file_write.h"

namespace tavolix {

std::string FieldImagePath() {
    return ReplaceExtension(ProgramFilePath(), ".bmp");
}

void SaveBitmapFile(const FieldImage& image, const std::string& path) {
    WriteWholeFile(path, EncodeBitmap(image));
}

}  // namespace tavolix
