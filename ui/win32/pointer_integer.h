#pragma once

// The Windows API hands pointers and handles over in integers of pointer size: a message's
// parameters and result, a window's user data, a subclass's reference data, a child window's id
// given in place of its menu, a system colour's brush as that colour's index plus one.

#include <type_traits>

namespace tavolix::win32 {

// The pointer or handle that an API integer carries.
template <typename Pointer, typename Integer>
requires std::is_pointer_v<Pointer> && std::is_integral_v<Integer> &&
    (sizeof(Integer) == sizeof(Pointer)) Pointer PointerFromInteger(Integer value) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the API's own way; nothing is computed on it.
    return reinterpret_cast<Pointer>(value);
}

}  // namespace tavolix::win32
