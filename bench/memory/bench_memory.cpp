// Resident memory of one process running the window's grid command over and over: measured
// after the 100th and after the 1,000th command. By the 100th every cell size and border choice
// has been drawn once, so memory should stay put from there on.
//   bench_memory   (runs on Qt's offscreen platform; arguments are ignored)

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

#include "field/field_image_file.h"
#include "support/form_controls.h"
#include "ui/qt/form1.h"
#include "ui/qt/spin_edit.h"

namespace {

constexpr int kFirstMeasure = 100;
constexpr int kLastMeasure = 1000;
constexpr long kGoalKiB = 1024;

// VmRSS of this process in KiB, from /proc/self/status.
std::optional<long> ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return std::nullopt;
}

}  // namespace

using tavolix::testing::Find;

int main(int argc, char* argv[]) {
    // The same figures with or without a display: the window stays off screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    tavolix::TForm1 form;
    form.show();
    QCoreApplication::processEvents();

    auto* spin = Find<tavolix::SpinEdit>(form, "SpinEdit1");
    auto* drawBorders = Find<QCheckBox>(form, "CheckBox1");
    auto* oneSide = Find<QCheckBox>(form, "CheckBox2");
    auto* gridButton = Find<QPushButton>(form, "BitBtn1");

    long first = 0;
    long last = 0;
    for (int command = 1; command <= kLastMeasure; ++command) {
        spin->setValue(10 + command % 26);
        drawBorders->setChecked(command % 3 != 0);
        oneSide->setChecked(command % 3 == 2);
        gridButton->click();
        QCoreApplication::processEvents();
        if (command == kFirstMeasure || command == kLastMeasure) {
            const std::optional<long> resident = ResidentKiB();
            if (!resident.has_value()) {
                std::fputs("bench_memory: no VmRSS in /proc/self/status\n", stderr);
                return 1;
            }
            (command == kFirstMeasure ? first : last) = *resident;
        }
    }

    // The grid file is only a by-product here.
    std::error_code ignored;
    std::filesystem::remove(tavolix::FieldImagePath(), ignored);

    const long growth = last - first;
    std::printf("resident memory of one process running grid commands (VmRSS):\n");
    std::printf("  after grid command %4d: %7ld KiB (%.1f MiB)\n", kFirstMeasure, first,
                static_cast<double>(first) / 1024.0);
    std::printf("  after grid command %4d: %7ld KiB (%.1f MiB)\n", kLastMeasure, last,
                static_cast<double>(last) / 1024.0);
    std::printf("  growth: %ld KiB (goal: under %ld KiB) %s\n", growth, kGoalKiB,
                growth < kGoalKiB ? "met" : "NOT MET");
    return 0;
}
