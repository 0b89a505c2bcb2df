#pragma once

#include <string_view>

#include <QString>

namespace tavolix {

// A UTF-8 text of the toolkit-free code (captions, descriptions, numbers) as a QString.
inline QString ToQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace tavolix
