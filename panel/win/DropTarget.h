#pragma once
#include <windows.h>
#include <ole2.h>
#include <shellapi.h>

#include <functional>
#include <string>

// One OLE drop target for the whole window: every registered window hands its drag events to the
// same two handlers, so the answer never depends on the control under the pointer. The handlers
// get the drag's data and the effect, which holds the source's allowed effects on entry and the
// answer on return. A handler that fails is shown as an unexpected error over the owner window.
class DropTarget final : public IDropTarget {
public:
    using Handler = std::function<void(IDataObject* data, DWORD& effect)>;

    DropTarget(HWND owner, Handler over, Handler drop);
    DropTarget(const DropTarget&) = delete;
    DropTarget& operator=(const DropTarget&) = delete;

    // Drops the handlers and cuts off callers in other processes, for a window that is going.
    void Disconnect();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL pt,
                                        DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL pt, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL pt,
                                   DWORD* effect) override;

private:
    ~DropTarget();
    // Runs a handler, answering no drop when there is none or it fails.
    void Answer(const Handler& handler, IDataObject* data, DWORD* effect);
    void Hold(IDataObject* data);

    HWND owner_;
    LONG refs_ = 1;
    Handler over_;
    Handler drop_;
    IDataObject* data_ = nullptr;  // the data of the drag that is over the window, held
};

// Releases a COM object once.
struct ComRelease {
    void operator()(IUnknown* object) const { object->Release(); }
};

// Whether the drag's data offers a file list (CF_HDROP).
bool OffersFiles(IDataObject* data);

// The first path of the drag's file list, in the ANSI code page; empty when there is none.
std::string FirstFile(IDataObject* data);

// The first path of a dropped file list; empty when it holds none.
std::string FirstFile(HDROP drop);
