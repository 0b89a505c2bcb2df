#include "ui/win32/text_drop.h"

#include <ole2.h>

#include <atomic>
#include <optional>
#include <string>
#include <utility>

#include "ui/win32/clipboard.h"
#include "ui/win32/system_library.h"

namespace tavolix::win32 {
namespace {

// What taking drops needs of ole32. RegisterDragDrop works only on a thread OLE itself started:
// after CoInitializeEx alone it fails with E_OUTOFMEMORY. OleInitialize joins the
// single-threaded apartment a window's thread belongs in (S_FALSE where COM, for a screen reader,
// came first) and is never undone: a screen reader's objects may live on it.
struct DragAndDrop {
    using OleInitializeFunction = HRESULT(WINAPI*)(void*);
    using RegisterDragDropFunction = HRESULT(WINAPI*)(HWND, IDropTarget*);
    using RevokeDragDropFunction = HRESULT(WINAPI*)(HWND);
    using ReleaseStgMediumFunction = void(WINAPI*)(STGMEDIUM*);

    OleInitializeFunction oleInitialize =
        SystemLibraryFunction<OleInitializeFunction>(L"ole32.dll", "OleInitialize");
    RegisterDragDropFunction registerDragDrop =
        SystemLibraryFunction<RegisterDragDropFunction>(L"ole32.dll", "RegisterDragDrop");
    RevokeDragDropFunction revokeDragDrop =
        SystemLibraryFunction<RevokeDragDropFunction>(L"ole32.dll", "RevokeDragDrop");
    ReleaseStgMediumFunction releaseStgMedium =
        SystemLibraryFunction<ReleaseStgMediumFunction>(L"ole32.dll", "ReleaseStgMedium");
    bool oleStarted = oleInitialize != nullptr && SUCCEEDED(oleInitialize(nullptr));

    [[nodiscard]] bool Ready() const {
        return oleStarted && registerDragDrop != nullptr && revokeDragDrop != nullptr &&
               releaseStgMedium != nullptr;
    }
};

// Made on the first call, on the thread of the first window that takes drops.
const DragAndDrop& StartedDragAndDrop() {
    static const DragAndDrop dragAndDrop;
    return dragAndDrop;
}

FORMATETC TextFormat(CLIPFORMAT format) {
    return {format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

// A text as UTF-16, or as a program of the system's code page gives it, where only that.
bool HoldsText(IDataObject* data) {
    FORMATETC unicode = TextFormat(CF_UNICODETEXT);
    FORMATETC ansi = TextFormat(CF_TEXT);
    return data != nullptr &&
           (data->QueryGetData(&unicode) == S_OK || data->QueryGetData(&ansi) == S_OK);
}

std::optional<std::wstring> DroppedText(IDataObject* data) {
    for (const CLIPFORMAT kind : {CLIPFORMAT{CF_UNICODETEXT}, CLIPFORMAT{CF_TEXT}}) {
        FORMATETC format = TextFormat(kind);
        STGMEDIUM medium{};
        if (FAILED(data->GetData(&format, &medium))) {
            continue;
        }
        std::optional<std::wstring> text;
        if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal != nullptr) {
            text = TextInGlobalMemory(medium.hGlobal, kind);
        }
        // The medium is ours to release, in whichever way its source asked (pUnkForRelease).
        StartedDragAndDrop().releaseStgMedium(&medium);
        if (text) {
            return text;
        }
    }
    return std::nullopt;
}

// A text dropped onto a text box is copied, as the system's own boxes do with a text from another
// program; moved (the source then removes it) only where the user holds Shift or the source
// offers nothing else.
DWORD DropEffect(DWORD keys, DWORD offered) {
    if ((keys & MK_SHIFT) != 0 && (keys & MK_CONTROL) == 0 && (offered & DROPEFFECT_MOVE) != 0) {
        return DROPEFFECT_MOVE;
    }
    if ((offered & DROPEFFECT_COPY) != 0) {
        return DROPEFFECT_COPY;
    }
    return offered & DROPEFFECT_MOVE;
}

}  // namespace

// The COM object OLE calls as a drag passes over the window and drops. It lives as long as OLE,
// or the owner, holds a reference; once the owner lets go it takes no more drops.
// COM interfaces have no virtual destructor: the object is only ever ended by its own Release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class TextDropTarget::Target final : public IDropTarget {
  public:
    Target(HWND window, Receiver receiver) : window_(window), receiver_(std::move(receiver)) {}
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    void Detach() { receiver_ = nullptr; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDropTarget)) {
            *object = static_cast<IDropTarget*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

    // IDropTarget. On entry *effect holds what the source offers; on return, what a drop here
    // would do.
    // While the data object answers from another program, this thread takes the messages sent
    // to its windows: the window may close, and end its registration and this target's owner, in
    // the middle of a call. A reference of the call's own keeps the target; the owner's receiver,
    // looked at again afterwards, tells whether the window is still there.
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL /*point*/,
                                        DWORD* effect) override {
        const ComReference<Target> alive = Kept();
        holdsText_ = receiver_ != nullptr && HoldsText(data);
        return Answer(keys, effect);
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL /*point*/, DWORD* effect) override {
        return Answer(keys, effect);
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override {
        holdsText_ = false;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL point,
                                   DWORD* effect) override {
        const ComReference<Target> alive = Kept();
        holdsText_ = false;
        if (effect == nullptr) {
            return E_INVALIDARG;
        }
        const std::optional<std::wstring> text =
            receiver_ && data != nullptr ? DroppedText(data) : std::nullopt;
        if (!text || !receiver_) {
            *effect = DROPEFFECT_NONE;
            return S_OK;
        }
        *effect = DropEffect(keys, *effect);
        POINT atWindow{point.x, point.y};
        ScreenToClient(window_, &atWindow);
        // A copy: the receiver may end this target's owner (the window closing) while it runs.
        const Receiver receiver = receiver_;
        receiver(atWindow, *text);
        return S_OK;
    }

  private:
    ~Target() = default;

    ComReference<Target> Kept() {
        AddRef();
        return ComReference<Target>(this);
    }

    HRESULT Answer(DWORD keys, DWORD* effect) const {
        if (effect == nullptr) {
            return E_INVALIDARG;
        }
        *effect = holdsText_ && receiver_ ? DropEffect(keys, *effect) : DROPEFFECT_NONE;
        return S_OK;
    }

    HWND window_;
    Receiver receiver_;
    bool holdsText_ = false;
    std::atomic<ULONG> references_{1};
};
#pragma GCC diagnostic pop

TextDropTarget::TextDropTarget(HWND window, Receiver receiver) : window_(window) {
    const DragAndDrop& dragAndDrop = StartedDragAndDrop();
    if (!dragAndDrop.Ready()) {
        return;
    }
    ComReference<Target> target(new Target(window, std::move(receiver)));
    // OLE keeps a reference of its own (AddRef) until RevokeDragDrop.
    if (SUCCEEDED(dragAndDrop.registerDragDrop(window, target.get()))) {
        target_ = std::move(target);
    }
}

TextDropTarget::~TextDropTarget() {
    if (target_) {
        target_->Detach();
        StartedDragAndDrop().revokeDragDrop(window_);
    }
}

}  // namespace tavolix::win32
