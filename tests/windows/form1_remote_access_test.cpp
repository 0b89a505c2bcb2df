// tavolix.exe read by a screen reader in another process, through oleacc and COM's marshalling:
// every interface of each control's object leads back to the same named object, and the colour
// labels and sliders read the colour words.

#include <windows.h>

#include <gtest/gtest.h>
#include <oleacc.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "support/accessible_interfaces.h"
#include "support/started_program.h"
#include "text/utf16.h"
#include "ui/win32/handles.h"

namespace tavolix::win32 {
namespace {

TEST(Form1RemoteAccessTest, EveryInterfaceOfEachControlsObjectLeadsBackToItsName) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const testing::StartedProgram started{std::filesystem::path(WideFromUtf8(TAVOLIX_PROGRAM))};
    const HWND window = started.AwaitWindow();
    ASSERT_NE(window, nullptr) << "no window titled Tavolix";

    std::map<std::string, int> named;  // how many controls read each name
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        void* object = nullptr;
        ASSERT_EQ(AccessibleObjectFromWindow(child, static_cast<DWORD>(OBJID_CLIENT),
                                             __uuidof(IAccessible), &object),
                  S_OK);
        const ComReference<IAccessible> accessible(static_cast<IAccessible*>(object));
        const std::vector<testing::InterfaceAnswer> answers =
            testing::AnswersThroughEveryInterface(accessible.get());
        ASSERT_FALSE(answers.empty());
        const std::string& name = answers.front().name;  // through IUnknown
        ++named[name];
        for (const testing::InterfaceAnswer& answer : answers) {
            EXPECT_EQ(answer.name, name) << "through " << answer.interfaceName;
            EXPECT_TRUE(answer.sameObject) << name << " through " << answer.interfaceName;
        }
    }
    for (const char* colour : {"Синий", "Зелёный", "Красный"}) {
        EXPECT_EQ(named[colour], 2) << colour << ": its label and its slider";
    }
}

}  // namespace
}  // namespace tavolix::win32
