#pragma once

// Text at the boundary with the Windows API: the program keeps UTF-8 in std::string, the API
// takes and gives UTF-16.

#include <string>
#include <string_view>

namespace tavolix {

// UTF-8 to UTF-16 and back. Ill-formed input becomes U+FFFD rather than an error: these texts
// are paths and captions the program itself made or the system reported.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

}  // namespace tavolix
