#pragma once

// Windows tests: the dragging program's side of OLE's drag and drop. A source that lets the drag
// pass over the target twice (DragEnter, DragOver) and drops on its third question, and a data
// object holding one text as CF_UNICODETEXT, or as CF_TEXT alone, as a program of the system's
// code page offers it. Both live on the test's stack, longer than the drag.

#include <windows.h>

#include <ole2.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

namespace tavolix::testing {

// COM interfaces have no virtual destructor: these objects are never deleted through them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

class DropSoon final : public IDropSource {
  public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDropSource)) {
            *object = static_cast<IDropSource*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD /*keys*/) override {
        if (escape != FALSE) {
            return DRAGDROP_S_CANCEL;
        }
        return ++asked_ < 3 ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD /*effect*/) override {
        return DRAGDROP_S_USEDEFAULTCURSORS;
    }

  private:
    int asked_ = 0;
};

// `whileRead` runs each time the target reads the text, before the text goes back to it: what
// else happens while the target waits on the dragging program.
class DraggedText final : public IDataObject {
  public:
    explicit DraggedText(std::wstring text, std::function<void()> whileRead = {},
                         CLIPFORMAT format = CF_UNICODETEXT)
        : text_(std::move(text)), whileRead_(std::move(whileRead)), format_(format) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDataObject)) {
            *object = static_cast<IDataObject*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
        if (const HRESULT offered = QueryGetData(format); offered != S_OK) {
            return offered;
        }
        if (whileRead_) {
            whileRead_();
        }
        const HGLOBAL memory = format_ == CF_TEXT ? AnsiCopy() : UnicodeCopy();
        if (memory == nullptr) {
            return E_OUTOFMEMORY;
        }
        *medium = {};
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = memory;  // the target's to release
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* /*format*/, STGMEDIUM* /*medium*/) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
        if (format == nullptr) {
            return E_INVALIDARG;
        }
        if (format->cfFormat != format_ || format->dwAspect != DVASPECT_CONTENT) {
            return DV_E_FORMATETC;
        }
        return (format->tymed & TYMED_HGLOBAL) != 0 ? S_OK : DV_E_TYMED;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* /*format*/,
                                                    FORMATETC* canonical) override {
        if (canonical != nullptr) {
            canonical->ptd = nullptr;
        }
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC* /*format*/, STGMEDIUM* /*medium*/,
                                      BOOL /*release*/) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD /*direction*/,
                                            IEnumFORMATETC** formats) override {
        if (formats != nullptr) {
            *formats = nullptr;
        }
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC* /*format*/, DWORD /*flags*/, IAdviseSink* /*sink*/,
                                      DWORD* /*connection*/) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD /*connection*/) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** advises) override {
        if (advises != nullptr) {
            *advises = nullptr;
        }
        return OLE_E_ADVISENOTSUPPORTED;
    }

  private:
    [[nodiscard]] HGLOBAL UnicodeCopy() const {
        const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text_.size() + 1) * sizeof(wchar_t));
        if (memory != nullptr) {
            std::copy_n(text_.c_str(), text_.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
            GlobalUnlock(memory);
        }
        return memory;
    }
    [[nodiscard]] HGLOBAL AnsiCopy() const {
        const int size =
            WideCharToMultiByte(CP_ACP, 0, text_.c_str(), -1, nullptr, 0, nullptr, nullptr);
        const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(size));
        if (memory != nullptr) {
            WideCharToMultiByte(CP_ACP, 0, text_.c_str(), -1,
                                static_cast<char*>(GlobalLock(memory)), size, nullptr, nullptr);
            GlobalUnlock(memory);
        }
        return memory;
    }

    std::wstring text_;
    std::function<void()> whileRead_;
    CLIPFORMAT format_;
};

#pragma GCC diagnostic pop

}  // namespace tavolix::testing
