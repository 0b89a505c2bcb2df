#include "ui/core/accessible_names.h"

#include <gtest/gtest.h>

#include <string_view>

#include "ui/core/form1_layout.h"

namespace tavolix {
namespace {

TEST(AccessibleNamesTest, EveryControlTheKeyboardReachesHasAName) {
    for (const std::string_view control : kForm1FocusOrder) {
        EXPECT_FALSE(Form1AccessibleName(control).empty()) << control;
    }
    EXPECT_EQ(Form1AccessibleName("Shape1"), "Образец цвета");
}

TEST(AccessibleNamesTest, CaptionedControlsAreNamedByTheirCaption) {
    for (const ControlLayout& control : kForm1Layout) {
        if (!control.caption.empty()) {
            EXPECT_EQ(Form1AccessibleName(control.name), control.caption) << control.name;
        }
    }
    EXPECT_EQ(Form1AccessibleName("SpinEdit1"), Form1Control("Label1").caption)
        << "the spin field is named as its label reads";
    EXPECT_EQ(Form1AccessibleName("Label2"), "") << "value labels are read by their numbers";
}

}  // namespace
}  // namespace tavolix
