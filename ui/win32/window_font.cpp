/*
 * Creates the window's GDI font at a height scaled to the given DPI.
 */
#include "ui/win32/window_font.h"

#include <string>

#include "text/utf16.h"
#include "ui/core/form1_layout.h"
#include "ui/win32/dpi.h"

namespace tavolix::win32 {

FontHandle CreateWindowFont(UINT dpi) {
    // The minus sign makes the height that of the characters; a positive one would include
    // internal leading and give smaller letters.
    return FontHandle(CreateFontW(-Scale(kFontPixelHeight, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                                  FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                  DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                  WideFromUtf8(kFontFamily).c_str()));
}

}  // namespace tavolix::win32
