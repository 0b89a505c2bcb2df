#pragma once

// Windows tests: what a screen reader gets when it reaches a control's accessible object through
// another of the object's interfaces and asks that interface for IAccessible again, as an
// in-process hook or a client holding only the window or the enumeration does.

#include <windows.h>

#include <oleacc.h>
#include <servprov.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/utf16.h"
#include "ui/win32/handles.h"

namespace tavolix::testing {

struct InterfaceAnswer {
    std::string interfaceName;
    std::string name;  // read through the IAccessible that the interface gives back
    bool sameObject;   // the interface's IUnknown is the object's own
};

namespace accessible_interfaces_detail {

using win32::ComReference;

template <typename Interface>
ComReference<Interface> Query(IUnknown* object, REFIID id) {
    void* found = nullptr;
    if (FAILED(object->QueryInterface(id, &found)) || found == nullptr) {
        return nullptr;
    }
    return ComReference<Interface>(static_cast<Interface*>(found));
}

inline std::string NameOf(IAccessible* accessible) {
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    if (FAILED(accessible->get_accName(self, &name)) || name == nullptr) {
        return {};
    }
    std::string utf8 = Utf8FromWide(std::wstring_view(name, SysStringLen(name)));
    SysFreeString(name);
    return utf8;
}

inline InterfaceAnswer AnswerThrough(std::string interfaceName, IUnknown* through,
                                     IUnknown* identity) {
    const auto accessible = Query<IAccessible>(through, __uuidof(IAccessible));
    const auto unknown = Query<IUnknown>(through, IID_IUnknown);
    return {std::move(interfaceName),
            accessible != nullptr ? NameOf(accessible.get()) : "(no IAccessible)",
            unknown.get() == identity};
}

}  // namespace accessible_interfaces_detail

// Every interface of those screen readers ask for that the object gives, and what each leads back
// to; a copy of its children's enumeration among them.
inline std::vector<InterfaceAnswer> AnswersThroughEveryInterface(IAccessible* object) {
    using namespace accessible_interfaces_detail;
    struct Interface {
        const char* name;
        IID id;
    };
    const Interface interfaces[] = {
        {"IUnknown", IID_IUnknown},
        {"IDispatch", IID_IDispatch},
        {"IAccessible", __uuidof(IAccessible)},
        {"IOleWindow", __uuidof(IOleWindow)},
        {"IEnumVARIANT", __uuidof(IEnumVARIANT)},
        {"IServiceProvider", __uuidof(IServiceProvider)},
    };
    const auto identity = Query<IUnknown>(object, IID_IUnknown);
    std::vector<InterfaceAnswer> answers;
    for (const Interface& asked : interfaces) {
        const auto given = Query<IUnknown>(object, asked.id);
        if (given == nullptr) {
            continue;
        }
        answers.push_back(AnswerThrough(asked.name, given.get(), identity.get()));
    }
    if (const auto children = Query<IEnumVARIANT>(object, __uuidof(IEnumVARIANT))) {
        IEnumVARIANT* copy = nullptr;
        if (SUCCEEDED(children->Clone(&copy)) && copy != nullptr) {
            const ComReference<IEnumVARIANT> copied(copy);
            // A copy is an object of its own.
            const auto copyIdentity = Query<IUnknown>(copied.get(), IID_IUnknown);
            answers.push_back(
                AnswerThrough("IEnumVARIANT's copy", copied.get(), copyIdentity.get()));
        }
    }
    return answers;
}

}  // namespace tavolix::testing
