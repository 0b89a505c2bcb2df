#pragma once

#include <string>

namespace tavolix {

// The system's own description of a Windows error code (FormatMessageW), in UTF-8, without the
// line break the system ends it with.
std::string SystemErrorText(unsigned long errorCode);

}  // namespace tavolix
