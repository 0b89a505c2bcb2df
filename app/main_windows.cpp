// The Windows edition's entry point: the common controls, the main window, the message loop.

#include <windows.h>

#include <commctrl.h>

#include <exception>
#include <string>

#include "app/resource.h"
#include "field/application_title.h"
#include "ui/win32/common_controls.h"
#include "ui/win32/error_box.h"
#include "ui/win32/form1_window.h"
#include "ui/win32/system_library.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int showCommand) {
    // Before anything else loads: no DLL from the program's own folder, where a downloaded file
    // could be named like one the system loads later.
    tavolix::win32::RestrictDllSearchToSystemFolder();

    // Shared icons from the resources: the system owns them, nothing to destroy.
    const auto icon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_TAVOLIX),
                                                    IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    const auto smallIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_TAVOLIX),
                                                         IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                         GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    try {
        tavolix::win32::RegisterControlClasses();
        // Asked now, the program's own path stays the one it was started from (it titles the
        // error boxes, and the grid image goes beside it).
        [[maybe_unused]] const std::string& title = tavolix::ApplicationTitle();
        tavolix::win32::Form1Window form1(instance, icon, smallIcon);
        form1.Show(showCommand);
        return tavolix::win32::RunMessageLoop(form1.Handle());
    } catch (const std::exception& error) {
        tavolix::win32::ShowStartFailureBox(error.what());
        return 1;
    }
}
