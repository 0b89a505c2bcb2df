#include "ui/core/accessible_names.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string_view>

#include "support/form1_control_named.h"
#include "ui/core/form1_layout.h"

namespace tavolix {
namespace {

TEST(AccessibleNamesTest, EveryControlTheKeyboardReachesHasAName) {
    for (const Form1Control control : kForm1FocusOrder) {
        EXPECT_FALSE(Form1AccessibleName(control).empty()) << LayoutOf(control).name;
    }
    EXPECT_EQ(Form1AccessibleName(Form1Control::Shape1), "Образец цвета");
}

// Written out, not taken from the table, so that a slip in the table shows in both editions.
TEST(AccessibleNamesTest, EachControlIsSpokenByItsRussianName) {
    struct Case {
        std::string_view control;
        std::string_view name;
    };
    constexpr Case kCases[] = {
        {"Label1", "Размер ячейки"},
        {"SpinEdit1", "Размер ячейки"},
        {"CheckBox1", "Рисовать бордюры"},
        {"CheckBox2", "Бордюр с одной стороны"},
        {"BitBtn1", "Создать поле"},
        {"Shape1", "Образец цвета"},
        {"Label5", "Синий"},
        {"Label6", "Зелёный"},
        {"Label7", "Красный"},
        {"TrackBar1", "Синий"},
        {"TrackBar2", "Зелёный"},
        {"TrackBar3", "Красный"},
        {"Label2", ""},  // the value labels are read by the numbers they show
        {"Label3", ""},
        {"Label4", ""},
        {"Edit1", "Цветовой литерал"},
        {"BitBtn2", "Считать"},
        {"Edit2", "Десятичное значение"},
    };
    static_assert(std::size(kCases) == kForm1Layout.size(), "every control of the window");
    for (const Case& c : kCases) {
        EXPECT_EQ(Form1AccessibleName(testing::Form1ControlNamed(c.control).value()), c.name)
            << c.control;
    }
}

}  // namespace
}  // namespace tavolix
