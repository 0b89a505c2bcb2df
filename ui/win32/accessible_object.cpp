#include "ui/win32/accessible_object.h"

#include <oleacc.h>

#include <atomic>
#include <utility>

#include "text/utf16.h"
#include "ui/win32/handles.h"
#include "ui/win32/system_library.h"

namespace tavolix::win32 {
namespace {

// COM on the calling thread, in the single-threaded apartment a window's thread belongs in: handing
// an object to another process takes it. It stays for the process's life. False when it cannot
// start.
bool StartComOnThisThread() {
    using CoInitializeExFunction = HRESULT(WINAPI*)(void*, DWORD);
    const auto coInitializeEx =
        SystemLibraryFunction<CoInitializeExFunction>(L"ole32.dll", "CoInitializeEx");
    if (coInitializeEx == nullptr) {
        return false;
    }
    const HRESULT joined = coInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // A thread that joined another apartment has COM all the same.
    return SUCCEEDED(joined) || joined == RPC_E_CHANGED_MODE;
}

// What answering a screen reader takes: oleacc's standard objects, oleaut32's allocator of the
// strings they answer with, and COM on the window's thread. All of it is loaded from the system
// folder, and COM started, when a screen reader first asks: the program imports none of these
// libraries, so none can be planted beside it.
struct ScreenReaderSupport {
    using CreateStdAccessibleObjectFunction = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
    using LresultFromObjectFunction = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
    using SysAllocStringLenFunction = BSTR(WINAPI*)(const OLECHAR*, UINT);

    CreateStdAccessibleObjectFunction createStdAccessibleObject =
        SystemLibraryFunction<CreateStdAccessibleObjectFunction>(L"oleacc.dll",
                                                                 "CreateStdAccessibleObject");
    LresultFromObjectFunction lresultFromObject =
        SystemLibraryFunction<LresultFromObjectFunction>(L"oleacc.dll", "LresultFromObject");
    SysAllocStringLenFunction sysAllocStringLen =
        SystemLibraryFunction<SysAllocStringLenFunction>(L"oleaut32.dll", "SysAllocStringLen");
    bool comStarted = StartComOnThisThread();

    [[nodiscard]] bool Ready() const {
        return comStarted && createStdAccessibleObject != nullptr && lresultFromObject != nullptr &&
               sysAllocStringLen != nullptr;
    }
};

// Made on the first call, on the thread of the window a screen reader asked first.
const ScreenReaderSupport& StartedScreenReaderSupport() {
    static const ScreenReaderSupport support;
    return support;
}

bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The system's object for a control with the name and description put in. Everything else,
// children included, is the system object's answer. It gives out only interfaces of its own, so
// that whichever of them a screen reader asks for the control's IAccessible, it gets this named
// one: the window (IOleWindow) and the children's enumeration (IEnumVARIANT, where the system's
// object has one). The system object's services (IServiceProvider) are not passed on: they would
// tell UI Automation that this is oleacc's own unnamed proxy.
// COM interfaces have no virtual destructor: the object is only ever ended by its own Release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class NamedAccessible final : public IAccessible, public IOleWindow, public IEnumVARIANT {
  public:
    NamedAccessible(ComReference<IAccessible> standard, HWND control,
                    std::weak_ptr<const AccessibleTexts> texts)
        : standard_(std::move(standard)), control_(control), texts_(std::move(texts)) {
        void* children = nullptr;
        if (SUCCEEDED(standard_->QueryInterface(__uuidof(IEnumVARIANT), &children))) {
            children_.reset(static_cast<IEnumVARIANT*>(children));
        }
    }

    // IUnknown, the same for every interface
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) ||
            IsEqualIID(id, __uuidof(IAccessible))) {
            *object = static_cast<IAccessible*>(this);
        } else if (IsEqualIID(id, __uuidof(IOleWindow))) {
            *object = static_cast<IOleWindow*>(this);
        } else if (IsEqualIID(id, __uuidof(IEnumVARIANT)) && children_ != nullptr) {
            *object = static_cast<IEnumVARIANT*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) {
            delete this;  // NOLINT(cppcoreguidelines-owning-memory): a COM object ends itself
        }
        return left;
    }

    // IDispatch: the system's description of IAccessible, called on this object.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return standard_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argumentError) override {
        if (!IsEqualIID(id, IID_NULL)) {
            return DISP_E_UNKNOWNINTERFACE;
        }
        ITypeInfo* info = nullptr;
        if (const HRESULT found = standard_->GetTypeInfo(0, locale, &info); FAILED(found)) {
            return found;
        }
        const ComReference<ITypeInfo> described(info);
        return described->Invoke(static_cast<IAccessible*>(this), member, flags, parameters, result,
                                 exception, argumentError);
    }

    // IAccessible: the two texts of our own.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (IsSelf(child) && name != nullptr) {
            if (const auto texts = texts_.lock()) {
                if (HRESULT result = Answer(texts->Name(control_), name); result != S_FALSE) {
                    return result;
                }
            }
        }
        return standard_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (IsSelf(child) && description != nullptr) {
            if (const auto texts = texts_.lock()) {
                if (HRESULT result = Answer(texts->Description(control_), description);
                    result != S_FALSE) {
                    return result;
                }
            }
        }
        return standard_->get_accDescription(child, description);
    }

    // IAccessible: the system's answers.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return standard_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return standard_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return standard_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

    // IOleWindow
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
        if (window == nullptr) {
            return E_POINTER;
        }
        *window = control_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL /*enter*/) override { return E_NOTIMPL; }

    // IEnumVARIANT: the system's enumeration; a copy is named as this object is.
    HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* children, ULONG* fetched) override {
        return children_->Next(count, children, fetched);
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override { return children_->Skip(count); }
    HRESULT STDMETHODCALLTYPE Reset() override { return children_->Reset(); }
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** copy) override {
        if (copy == nullptr) {
            return E_POINTER;
        }
        *copy = nullptr;
        IEnumVARIANT* standardCopy = nullptr;
        if (const HRESULT cloned = children_->Clone(&standardCopy); FAILED(cloned)) {
            return cloned;
        }
        const ComReference<IEnumVARIANT> enumeration(standardCopy);
        void* accessible = nullptr;
        if (const HRESULT found = enumeration->QueryInterface(__uuidof(IAccessible), &accessible);
            FAILED(found)) {
            return found;
        }
        const ComReference<IAccessible> named(new NamedAccessible(
            ComReference<IAccessible>(static_cast<IAccessible*>(accessible)), control_, texts_));
        return named->QueryInterface(__uuidof(IEnumVARIANT), reinterpret_cast<void**>(copy));
    }

  private:
    ~NamedAccessible() = default;

    // S_FALSE when there is no text of our own.
    static HRESULT Answer(const std::string& text, BSTR* answer) {
        if (text.empty()) {
            return S_FALSE;
        }
        const std::wstring wide = WideFromUtf8(text);
        *answer = StartedScreenReaderSupport().sysAllocStringLen(wide.data(),
                                                                 static_cast<UINT>(wide.size()));
        return *answer != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    std::atomic<ULONG> references_{1};
    ComReference<IAccessible> standard_;
    ComReference<IEnumVARIANT> children_;  // none where the system's object has no enumeration
    HWND control_;
    std::weak_ptr<const AccessibleTexts> texts_;
};
#pragma GCC diagnostic pop

}  // namespace

LRESULT AnswerAccessibleObject(HWND control, WPARAM wParam, LPARAM lParam,
                               std::weak_ptr<const AccessibleTexts> texts) {
    if (static_cast<LONG>(lParam) != OBJID_CLIENT) {
        return 0;
    }
    const ScreenReaderSupport& support = StartedScreenReaderSupport();
    if (!support.Ready()) {
        return 0;
    }
    void* standard = nullptr;
    if (FAILED(support.createStdAccessibleObject(control, OBJID_CLIENT, __uuidof(IAccessible),
                                                 &standard)) ||
        standard == nullptr) {
        return 0;
    }
    ComReference<IAccessible> named(new NamedAccessible(
        ComReference<IAccessible>(static_cast<IAccessible*>(standard)), control, std::move(texts)));
    return support.lresultFromObject(__uuidof(IAccessible), wParam, named.get());
}

}  // namespace tavolix::win32
