/*
 * Answers OLE drags over the window and reads the first path out of a file list. DragEnter holds
 * the data object because DragOver is given none; DragLeave and Drop let it go. Enter, over and
 * drop events all pass through Answer, which turns a missing or failing handler into "no drop".
 */
#include "win/DropTarget.h"

#include <utility>

#include "win/Guarded.h"

namespace {

FORMATETC FileListFormat()
{
    FORMATETC f{};
    f.cfFormat = CF_HDROP;
    f.ptd = nullptr;
    f.dwAspect = DVASPECT_CONTENT;
    f.lindex = -1;
    f.tymed = TYMED_HGLOBAL;
    return f;
}

// Frees what GetData handed over, once.
class Medium {
public:
    Medium() = default;
    ~Medium()
    {
        if (held_) ReleaseStgMedium(&m_);
    }
    Medium(const Medium&) = delete;
    Medium& operator=(const Medium&) = delete;
    bool Get(IDataObject* data, FORMATETC format)
    {
        // Only a successful GetData leaves something to release. A second Get would overwrite a
        // held medium, so use one Medium per call.
        held_ = SUCCEEDED(data->GetData(&format, &m_));
        return held_;
    }
    const STGMEDIUM& get() const { return m_; }

private:
    STGMEDIUM m_{};
    bool held_ = false;
};

}

DropTarget::DropTarget(HWND owner, Handler over, Handler drop)
    : owner_(owner), over_(std::move(over)), drop_(std::move(drop))
{
}

DropTarget::~DropTarget() { Hold(nullptr); }

void DropTarget::Disconnect()
{
    // OLE may still hold references after the window lets go; with the handlers emptied, a late
    // call answers no drop.
    over_ = nullptr;
    drop_ = nullptr;
    Hold(nullptr);
    CoDisconnectObject(this, 0);
}

HRESULT DropTarget::QueryInterface(REFIID iid, void** object)
{
    if (!object) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDropTarget)) {
        *object = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG DropTarget::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }

ULONG DropTarget::Release()
{
    // The count is kept in a local because refs_ is gone once the object has deleted itself.
    const LONG left = InterlockedDecrement(&refs_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

void DropTarget::Hold(IDataObject* data)
{
    // Taking the new reference before releasing the old one keeps the object alive when both are
    // the same.
    if (data) data->AddRef();
    if (data_) data_->Release();
    data_ = data;
}

void DropTarget::Answer(const Handler& handler, IDataObject* data, DWORD* effect)
{
    // The handler works on a copy, so one that fails half-way cannot leave its partial answer in
    // *effect.
    DWORD answer = *effect;
    const bool answered = handler && data && Guarded(owner_, [&] { handler(data, answer); });
    *effect = answered ? answer : DROPEFFECT_NONE;
}

HRESULT DropTarget::DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect)
{
    if (!effect) return E_INVALIDARG;
    Hold(data);
    Answer(over_, data_, effect);
    return S_OK;
}

HRESULT DropTarget::DragOver(DWORD, POINTL, DWORD* effect)
{
    if (!effect) return E_INVALIDARG;
    Answer(over_, data_, effect);
    return S_OK;
}

HRESULT DropTarget::DragLeave()
{
    Hold(nullptr);
    return S_OK;
}

HRESULT DropTarget::Drop(IDataObject* data, DWORD, POINTL, DWORD* effect)
{
    if (!effect) return E_INVALIDARG;
    Hold(nullptr);
    // Uses the caller's data, as the held reference has just been released.
    Answer(drop_, data, effect);
    return S_OK;
}

bool OffersFiles(IDataObject* data)
{
    FORMATETC format = FileListFormat();
    // Compared with S_OK because S_FALSE also counts as success for SUCCEEDED.
    return data && data->QueryGetData(&format) == S_OK;
}

std::string FirstFile(IDataObject* data)
{
    Medium medium;
    if (!data || !medium.Get(data, FileListFormat()) || medium.get().tymed != TYMED_HGLOBAL)
        return std::string();
    // The path is copied into the result before medium's destructor frees the list.
    return FirstFile(static_cast<HDROP>(medium.get().hGlobal));
}

std::string FirstFile(HDROP drop)
{
    // Index 0xFFFFFFFF asks for the number of files.
    if (DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0) == 0) return std::string();
    // The reported length leaves out the NUL: "C:\a.exe" gives 8, the buffer gets 9, and the
    // resize cuts it back to 8.
    std::string first(static_cast<size_t>(DragQueryFileA(drop, 0, nullptr, 0)) + 1, '\0');
    first.resize(DragQueryFileA(drop, 0, first.data(), static_cast<UINT>(first.size())));
    return first;
}
