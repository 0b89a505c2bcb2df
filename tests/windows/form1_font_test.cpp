// The window's font shows every Russian letter in every control, whatever the system's code
// page: the run's locale sets the process's code page, which TAVOLIX_EXPECTED_ACP names.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "text/utf16.h"
#include "ui/core/form1_layout.h"
#include "ui/win32/common_controls.h"
#include "ui/win32/form1_window.h"
#include "ui/win32/handles.h"
#include "ui/win32/pointer_integer.h"
#include "ui/win32/window_text.h"

namespace tavolix::win32 {
namespace {

// What the user may type: the whole Russian alphabet, Ё and ё among it.
std::wstring RussianAlphabet() {
    std::wstring letters;
    for (wchar_t letter = L'А'; letter <= L'я'; ++letter) {
        letters += letter;
    }
    return letters + L"Ёё";
}

// The characters of `text` for which the font selected into `context` has no glyph.
std::wstring MissingGlyphs(HDC context, const std::wstring& text) {
    std::wstring indices(text.size(), L'\0');
    static_assert(sizeof(wchar_t) == sizeof(WORD));
    GetGlyphIndicesW(context, text.c_str(), static_cast<int>(text.size()),
                     reinterpret_cast<WORD*>(indices.data()), GGI_MARK_NONEXISTING_GLYPHS);
    std::wstring missing;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (indices[i] == 0xFFFF) {
            missing += text[i];
        }
    }
    return missing;
}

TEST(Form1FontTest, EveryTextControlsFontHasItsCaptionAndEveryRussianLetter) {
    const char* expectedCodePage = std::getenv("TAVOLIX_EXPECTED_ACP");
    ASSERT_NE(expectedCodePage, nullptr) << "the run names the code page it set up";
    ASSERT_EQ(std::to_string(GetACP()), expectedCodePage)
        << "the locale did not give the process its code page";

    RegisterControlClasses();
    const Form1Window form(GetModuleHandleW(nullptr), nullptr, nullptr);
    const std::wstring alphabet = RussianAlphabet();
    int checked = 0;
    for (const Form1Control each : kForm1Controls) {
        const ControlLayout& layout = LayoutOf(each);
        if (layout.kind == ControlKind::kShape || layout.kind == ControlKind::kTrackBar) {
            continue;  // no text of their own
        }
        SCOPED_TRACE(std::string(layout.name));
        const HWND control = form.ChildWindow(each);
        const auto font = PointerFromInteger<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
        ASSERT_NE(font, nullptr);
        // The font as the control draws with it: selected into its own context.
        const WindowDeviceContext context(GetDC(control), DeviceContextReleaser{control});
        const HGDIOBJ previous = SelectObject(context.get(), font);
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(context.get(), LF_FACESIZE, face);
        const std::wstring missing =
            MissingGlyphs(context.get(), WideFromUtf8(WindowTextUtf8(control)) + alphabet);
        EXPECT_TRUE(missing.empty())
            << "\"" << Utf8FromWide(face) << "\" (character set " << GetTextCharset(context.get())
            << ") lacks " << Utf8FromWide(missing);
        SelectObject(context.get(), previous);
        ++checked;
    }
    EXPECT_EQ(checked, 14);
}

}  // namespace
}  // namespace tavolix::win32
