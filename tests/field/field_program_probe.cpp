// Runs the grid command with the window's default settings from wherever this program file has
// been copied to, and prints the paths it used, so tests can check where the image lands.

#include <exception>
#include <iostream>

#include "field/field_grid.h"
#include "field/field_image_file.h"

int main() {
    try {
        const std::string imagePath = tavolix::FieldImagePath();
        tavolix::SaveBitmapFile(tavolix::DrawFieldGrid(20, tavolix::CellsPerSide(false, false)),
                                imagePath);
        std::cout << tavolix::ProgramFilePath() << '\n' << imagePath << '\n';
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
