// Runs the grid command as the window does, from wherever this program file has been copied to,
// so tests can check where and how the image lands.
//
//   field_program_probe
//       saves the default grid beside itself and prints its own path and the image's path;
//   field_program_probe --wait-for-line [--path-unasked-at-start]
//       the same once a line arrives on standard input, after printing "started" (by then it has
//       asked for its own path, as the window does at start-up, unless told not to);
//   field_program_probe --save CELL_SIZE TIMES PATH
//       saves the grid of CELL_SIZE with 10 cells at PATH, TIMES times over.

#include <csignal>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include "field/field_grid.h"
#include "field/field_image_file.h"
#include "field/program_path.h"

namespace {

void RunGridCommand() {
    const std::string imagePath = tavolix::FieldImagePath();
    tavolix::SaveBitmapFile(tavolix::DrawFieldGrid(20, tavolix::CellsPerSide(false, false)),
                            imagePath);
    std::cout << tavolix::ProgramFilePath() << '\n' << imagePath << '\n';
}

void SaveRepeatedly(int cellSize, int times, const std::string& path) {
    const tavolix::FieldImage image = tavolix::DrawFieldGrid(cellSize, 10);
    for (int i = 0; i < times; ++i) {
        tavolix::SaveBitmapFile(image, path);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
#ifdef SIGXFSZ
    static_cast<void>(std::signal(SIGXFSZ, SIG_IGN));  // as the Linux program does
#endif
    try {
        const std::string_view mode = argc > 1 ? argv[1] : "";
        if (mode == "--save" && argc == 5) {
            SaveRepeatedly(std::stoi(argv[2]), std::stoi(argv[3]), argv[4]);
        } else if (mode == "--wait-for-line") {
            if (argc < 3 || std::string_view(argv[2]) != "--path-unasked-at-start") {
                // Asked now, as the window asks at start-up; kept from here on.
                [[maybe_unused]] const std::string atStart = tavolix::ProgramFilePath();
            }
            std::cout << "started" << std::endl;
            std::string line;
            std::getline(std::cin, line);
            RunGridCommand();
        } else if (argc == 1) {
            RunGridCommand();
        } else {
            std::cerr << "field_program_probe: unknown arguments\n";
            return 2;
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
