#pragma once

// The names screen readers speak for the window's controls, the same in both editions. UTF-8.

#include <array>
#include <string_view>

#include "ui/core/form1_layout.h"

namespace tavolix {

struct AccessibleName {
    Form1Control control;
    std::string_view name;
};

// The controls that show no caption of their own, and the colour labels, whose lone Latin letter
// a screen reader would spell out in English. The spin field takes its label's caption.
inline constexpr std::array kForm1AccessibleNames = {
    AccessibleName{Form1Control::SpinEdit1, "Размер ячейки"},
    AccessibleName{Form1Control::Shape1, "Образец цвета"},
    AccessibleName{Form1Control::Label5, "Синий"},
    AccessibleName{Form1Control::Label6, "Зелёный"},
    AccessibleName{Form1Control::Label7, "Красный"},
    AccessibleName{Form1Control::TrackBar1, "Синий"},
    AccessibleName{Form1Control::TrackBar2, "Зелёный"},
    AccessibleName{Form1Control::TrackBar3, "Красный"},
    AccessibleName{Form1Control::Edit1, "Цветовой литерал"},
    AccessibleName{Form1Control::Edit2, "Десятичное значение"},
};

// The spoken name of a control: its entry above, or else its caption. Empty for the value
// labels, which are read by the numbers they show.
[[nodiscard]] constexpr std::string_view Form1AccessibleName(Form1Control control) {
    for (const AccessibleName& entry : kForm1AccessibleNames) {
        if (entry.control == control) {
            return entry.name;
        }
    }
    return LayoutOf(control).caption;
}

}  // namespace tavolix
