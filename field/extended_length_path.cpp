#include "field/extended_length_path.h"

namespace tavolix {

std::wstring ExtendedLengthPath(const std::wstring& fullPath) {
    if (fullPath.starts_with(L"\\\\?\\")) {
        return fullPath;
    }
    if (fullPath.starts_with(L"\\\\")) {
        return L"\\\\?\\UNC\\" + fullPath.substr(2);
    }
    return L"\\\\?\\" + fullPath;
}

}  // namespace tavolix
