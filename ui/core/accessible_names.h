#pragma once

// The names screen readers speak for the window's controls, the same in both editions. UTF-8.

#include <array>
#include <string_view>

#include "ui/core/form1_layout.h"

namespace tavolix {

struct AccessibleName {
    std::string_view control;
    std::string_view name;
};

// The controls that show no caption of their own, and the colour labels, whose lone Latin letter
// a screen reader would spell out in English. The spin field takes its label's caption.
inline constexpr std::array kForm1AccessibleNames = {
    AccessibleName{"SpinEdit1", "Размер ячейки"},
    AccessibleName{"Shape1", "Образец цвета"},
    AccessibleName{"Label5", "Синий"},
    AccessibleName{"Label6", "Зелёный"},
    AccessibleName{"Label7", "Красный"},
    AccessibleName{"TrackBar1", "Синий"},
    AccessibleName{"TrackBar2", "Зелёный"},
    AccessibleName{"TrackBar3", "Красный"},
    AccessibleName{"Edit1", "Цветовой литерал"},
    AccessibleName{"Edit2", "Десятичное значение"},
};

// The spoken name of a control of the layout: its entry above, or else its caption. Empty for
// the value labels, which are read by the numbers they show.
[[nodiscard]] constexpr std::string_view Form1AccessibleName(std::string_view control) {
    for (const AccessibleName& entry : kForm1AccessibleNames) {
        if (entry.control == control) {
            return entry.name;
        }
    }
    for (const ControlLayout& layout : kForm1Layout) {
        if (layout.name == control) {
            return layout.caption;
        }
    }
    return {};
}

}  // namespace tavolix
