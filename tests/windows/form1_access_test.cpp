// The Windows window for keyboard and screen-reader users, inside the test's process: what oleacc
// reads of every control (as a screen reader would ask for it), and where the arrow keys take the
// focus from a button or check box.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <oleacc.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "field/field_image_file.h"
#include "support/accessible_interfaces.h"
#include "support/form1_control_named.h"
#include "support/pump_messages.h"
#include "support/up_down.h"
#include "text/utf16.h"
#include "ui/core/accessible_names.h"
#include "ui/core/descriptions.h"
#include "ui/core/form1_layout.h"
#include "ui/win32/common_controls.h"
#include "ui/win32/form1_window.h"
#include "ui/win32/handles.h"

namespace tavolix::win32 {
namespace {

using tavolix::testing::PumpMessages;

// What oleacc tells a screen reader about a window's client object.
struct Spoken {
    std::string name;
    std::string description;
};

std::string TextOf(BSTR text) {
    if (text == nullptr) {
        return {};
    }
    std::string utf8 = Utf8FromWide(std::wstring_view(text, SysStringLen(text)));
    SysFreeString(text);
    return utf8;
}

Spoken Speak(HWND control) {
    void* object = nullptr;
    const HRESULT found = AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                                     __uuidof(IAccessible), &object);
    if (FAILED(found) || object == nullptr) {
        ADD_FAILURE() << "no accessible object, error " << std::hex << found;
        return {};
    }
    const ComReference<IAccessible> accessible(static_cast<IAccessible*>(object));
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    BSTR description = nullptr;
    accessible->get_accName(self, &name);
    accessible->get_accDescription(self, &description);
    return {TextOf(name), TextOf(description)};
}

bool IsButtonOrCheckBox(std::string_view name) {
    for (const ControlLayout& control : kForm1Layout) {
        if (control.name == name) {
            return control.kind == ControlKind::kButton || control.kind == ControlKind::kCheckBox;
        }
    }
    return false;
}

class Form1AccessTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        RegisterControlClasses();
        // As a screen reader does before it asks.
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    }
    void SetUp() override {
        form_ = std::make_unique<Form1Window>(GetModuleHandleW(nullptr), nullptr, nullptr);
        PumpMessages();
    }

    [[nodiscard]] HWND Control(Form1Control control) const { return form_->ChildWindow(control); }
    [[nodiscard]] HWND Control(std::string_view name) const {
        return Control(testing::Form1ControlNamed(name).value());
    }

    std::unique_ptr<Form1Window> form_;
};

TEST_F(Form1AccessTest, EveryControlIsNamedAsTheSharedTableSays) {
    for (const Form1Control control : kForm1Controls) {
        if (Form1AccessibleName(control).empty()) {
            continue;  // the value labels read their own numbers
        }
        EXPECT_EQ(Speak(Control(control)).name, Form1AccessibleName(control))
            << LayoutOf(control).name;
    }
    EXPECT_EQ(Speak(testing::UpDownOf(form_->Handle())).name, "Размер ячейки")
        << "the spin field's buttons, not the value label's 128";
}

TEST_F(Form1AccessTest, TheColourLabelsAndTheirSlidersReadTheColourWords) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Label5", "Синий"},      {"TrackBar1", "Синий"}, {"Label6", "Зелёный"},
        {"TrackBar2", "Зелёный"}, {"Label7", "Красный"},  {"TrackBar3", "Красный"},
    };
    for (const auto& [control, name] : cases) {
        EXPECT_EQ(Speak(Control(control)).name, name) << control;
    }
}

// A screen reader holding another interface of a control's object (its window, its children's
// enumeration) that asks it for IAccessible gets the same named object.
TEST_F(Form1AccessTest, EveryInterfaceOfAControlsObjectLeadsBackToItsName) {
    std::vector<std::pair<HWND, std::string>> controls = {
        {testing::UpDownOf(form_->Handle()), "Размер ячейки"}};
    for (const Form1Control control : kForm1Controls) {
        if (!Form1AccessibleName(control).empty()) {
            controls.emplace_back(Control(control), Form1AccessibleName(control));
        }
    }
    for (const auto& [control, name] : controls) {
        void* object = nullptr;
        ASSERT_EQ(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                             __uuidof(IAccessible), &object),
                  S_OK)
            << name;
        const ComReference<IAccessible> accessible(static_cast<IAccessible*>(object));
        for (const testing::InterfaceAnswer& answer :
             testing::AnswersThroughEveryInterface(accessible.get())) {
            EXPECT_EQ(answer.name, name) << "through " << answer.interfaceName;
            EXPECT_TRUE(answer.sameObject) << name << " through " << answer.interfaceName;
        }
        HWND window = nullptr;
        EXPECT_EQ(WindowFromAccessibleObject(accessible.get(), &window), S_OK);
        EXPECT_EQ(window, control) << name;
    }
}

// Where screen readers on Windows look for the name of a control that shows none: the label
// just before it among the window's children.
TEST_F(Form1AccessTest, EachCaptionLabelStandsJustBeforeItsControl) {
    for (const LabelFor& label : kForm1Labels) {
        EXPECT_EQ(GetWindow(Control(label.control), GW_HWNDPREV), Control(label.label))
            << LayoutOf(label.control).name;
    }
    EXPECT_EQ(GetWindow(testing::UpDownOf(form_->Handle()), GW_HWNDPREV), Control("SpinEdit1"));
}

TEST_F(Form1AccessTest, TooltipsAreTheDescriptions) {
    struct Case {
        std::string_view control;
        std::string description;
    };
    const Case cases[] = {
        {"Edit1", std::string(kColorLiteralDescription)},
        {"Edit2", std::string(kDecimalValueDescription)},
        {"BitBtn1", GridButtonDescription(FieldImagePath())},
        {"Shape1", "Цвет образца в веб-записи: #808080"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Speak(Control(c.control)).description, c.description) << c.control;
    }
}

TEST_F(Form1AccessTest, TheSwatchsDescriptionFollowsTheReadCommand) {
    EXPECT_EQ(Speak(Control("Shape1")).description, "Цвет образца в веб-записи: #808080");
    SetWindowTextW(Control("Edit1"), L"$000080FF");
    SendMessageW(Control("BitBtn2"), BM_CLICK, 0, 0);
    PumpMessages();
    EXPECT_EQ(Speak(Control("Shape1")).description, "Цвет образца в веб-записи: #FF8000");
}

TEST_F(Form1AccessTest, AnObjectHandedOutOutlivesTheWindowSafely) {
    void* object = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(Control("Shape1"), static_cast<DWORD>(OBJID_CLIENT),
                                         __uuidof(IAccessible), &object),
              S_OK);
    const ComReference<IAccessible> accessible(static_cast<IAccessible*>(object));
    form_.reset();
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR description = nullptr;
    accessible->get_accDescription(self, &description);
    EXPECT_EQ(TextOf(description), "") << "nothing is said of a window that is gone";
}

// The arrow keys as the window's message loop hands them on.
class Form1ArrowKeysTest : public Form1AccessTest {
  protected:
    void SetUp() override {
        Form1AccessTest::SetUp();
        form_->Show(SW_SHOW);
        PumpMessages();
    }

    void Press(WPARAM key) {
        MSG message{GetFocus(), WM_KEYDOWN, key, 1, 0, {}};
        if (!IsDialogMessageW(form_->Handle(), &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        PumpMessages();
    }

    [[nodiscard]] std::string Focused() const {
        const HWND focus = GetFocus();
        for (const ControlLayout& control : kForm1Layout) {
            if (Control(control.name) == focus) {
                return std::string(control.name);
            }
        }
        return focus == testing::UpDownOf(form_->Handle()) ? "the up-down" : "another window";
    }
};

TEST_F(Form1ArrowKeysTest, DownTwiceFromTheFirstCheckBoxReachesTheCellSizeField) {
    SetFocus(Control("CheckBox1"));
    Press(VK_DOWN);
    EXPECT_EQ(Focused(), "CheckBox2");
    Press(VK_DOWN);
    EXPECT_EQ(Focused(), "SpinEdit1");
}

TEST_F(Form1ArrowKeysTest, ArrowsOnButtonsAndCheckBoxesFollowTheFocusOrder) {
    constexpr std::size_t kCount = kForm1FocusOrder.size();
    for (std::size_t i = 0; i < kCount; ++i) {
        const std::string_view from = LayoutOf(kForm1FocusOrder[i]).name;
        if (!IsButtonOrCheckBox(from)) {
            continue;  // sliders and text boxes keep the arrows to themselves
        }
        const std::string next(LayoutOf(kForm1FocusOrder[(i + 1) % kCount]).name);
        const std::string previous(LayoutOf(kForm1FocusOrder[(i + kCount - 1) % kCount]).name);
        for (const auto& [key, expected] : {std::pair<WPARAM, std::string>{VK_RIGHT, next},
                                            {VK_DOWN, next},
                                            {VK_LEFT, previous},
                                            {VK_UP, previous}}) {
            SetFocus(Control(from));
            Press(key);
            EXPECT_EQ(Focused(), expected) << "key " << key << " on " << from;
        }
    }
}

TEST_F(Form1ArrowKeysTest, SlidersKeepTheirArrows) {
    SetFocus(Control("TrackBar2"));
    Press(VK_RIGHT);
    EXPECT_EQ(Focused(), "TrackBar2");
    EXPECT_EQ(SendMessageW(Control("TrackBar2"), TBM_GETPOS, 0, 0), 129);
}

}  // namespace
}  // namespace tavolix::win32
