#pragma once

// A message as the user is shown it, whatever toolkit draws the box. File names on Linux are
// bytes, not always UTF-8 (a folder named on an old system in KOI8-R or CP1251): a message that
// names one must still say which.

#include <string>
#include <string_view>

namespace tavolix {

// The text as it is where it is well-formed UTF-8; each byte of it that is not, as \xHH (two
// lower-case hex digits), rather than a replacement character that would hide which it was.
[[nodiscard]] std::string ReadableText(std::string_view text);

}  // namespace tavolix
