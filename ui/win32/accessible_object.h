#pragma once

// What a screen reader is told about a control beyond what the system's own object for it says:
// its name, and a description (the tooltip's text).

#include <windows.h>

#include <memory>
#include <string>

namespace tavolix::win32 {

// Where the texts come from while the window lives. Texts are UTF-8; an empty one leaves the
// system's own answer.
class AccessibleTexts {
  public:
    virtual ~AccessibleTexts() = default;
    [[nodiscard]] virtual std::string Name(HWND control) const = 0;
    [[nodiscard]] virtual std::string Description(HWND control) const = 0;
};

// Answers WM_GETOBJECT for the control's client object (OBJID_CLIENT) with the system's standard
// object for it, named and described by `texts`, which are asked on every request (the swatch's
// colour changes) for as long as they live. Returns 0, so that the system answers alone, for
// other objects or where the system's accessibility library (oleacc) is missing.
[[nodiscard]] LRESULT AnswerAccessibleObject(HWND control, WPARAM wParam, LPARAM lParam,
                                             std::weak_ptr<const AccessibleTexts> texts);

}  // namespace tavolix::win32
