// Drags data of its own onto a point of the screen with OLE drag and drop, as a file manager
// does, and reports what the window there answered.
// Usage: dragsource X Y EFFECTS files NAME...   a file list (CF_HDROP) of the names given
//        dragsource X Y EFFECTS text TEXT       text only (CF_TEXT)
// EFFECTS are the effects the source allows (1 copy, 2 move, 4 link). The pointer is pressed
// over a small window of the tool's own, moved to X,Y by input of its own and released there once
// the window under it has answered twice (enter and over). Prints one line
//   over=N drop=N result=0xHHHHHHHH
// over: the effect last answered while the pointer was at X,Y (-1: never), drop: the effect
// DoDragDrop gave back, result: DoDragDrop's own result. Exit code 0, or 1 when the drag did not
// end within 20 seconds (it is then cancelled), 2 on bad arguments.
#include <windows.h>
#include <ole2.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr DWORD kDeadline = 20000;
constexpr int kAnswersBeforeRelease = 2;

void SendMouse(DWORD flags, int x, int y)
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_ABSOLUTE) {
        // Absolute input counts from 0 to 65535 across the primary screen.
        in.mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
        in.mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    SendInput(1, &in, sizeof in);
}

// IUnknown for an object of one interface, deleted with its last reference.
template <class Interface, const IID& kIid>
class ComObject : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, kIid)) {
            *object = static_cast<Interface*>(this);
            this->AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&refs_);
        if (left == 0) delete this;
        return left;
    }

protected:
    virtual ~ComObject() = default;

private:
    LONG refs_ = 1;
};

// The data of the drag: one format, rendered anew on every request.
class DataObject final : public ComObject<IDataObject, IID_IDataObject> {
public:
    DataObject(CLIPFORMAT format, std::string bytes) : format_(format), bytes_(std::move(bytes)) {}

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* f, STGMEDIUM* m) override
    {
        if (!f || !m) return E_INVALIDARG;
        const HRESULT offered = QueryGetData(f);
        if (offered != S_OK) return offered;
        HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, bytes_.size());
        if (!g) return E_OUTOFMEMORY;
        memcpy(GlobalLock(g), bytes_.data(), bytes_.size());
        GlobalUnlock(g);
        m->tymed = TYMED_HGLOBAL;
        m->hGlobal = g;
        m->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* f) override
    {
        if (!f) return E_INVALIDARG;
        if (f->cfFormat != format_) return DV_E_FORMATETC;
        if (!(f->tymed & TYMED_HGLOBAL)) return DV_E_TYMED;
        if (f->dwAspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override
    {
        if (out) out->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override
    {
        if (direction != DATADIR_GET) return E_NOTIMPL;
        FORMATETC f{format_, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        return SHCreateStdEnumFmtEtc(1, &f, out);
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }

private:
    CLIPFORMAT format_;
    std::string bytes_;
};

// Drives the pointer from inside the drag loop: moves it to the target, waits for the answers
// there, then lets the button go.
class DropSource final : public ComObject<IDropSource, IID_IDropSource> {
public:
    explicit DropSource(POINT target) : target_(target), start_(GetTickCount()) {}

    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override
    {
        if (escape || GetTickCount() - start_ > kDeadline) {
            timedOut_ = !escape;
            return DRAGDROP_S_CANCEL;
        }
        // The drag loop takes the pointer's place from the message it has just read.
        const DWORD pos = GetMessagePos();
        atTarget_ = static_cast<short>(LOWORD(pos)) == target_.x &&
                    static_cast<short>(HIWORD(pos)) == target_.y;
        if (!(keys & MK_LBUTTON)) return atTarget_ && answers_ >= kAnswersBeforeRelease
                                             ? DRAGDROP_S_DROP
                                             : DRAGDROP_S_CANCEL;
        if (!atTarget_) {
            SetCursorPos(target_.x, target_.y);
            SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, target_.x, target_.y);
        } else if (answers_ >= kAnswersBeforeRelease && !released_) {
            released_ = true;
            SendMouse(MOUSEEVENTF_LEFTUP, 0, 0);
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override
    {
        if (atTarget_) {
            over_ = static_cast<long>(effect);
            ++answers_;
        }
        return DRAGDROP_S_USEDEFAULTCURSORS;
    }

    long over() const { return over_; }
    bool timedOut() const { return timedOut_; }
    bool released() const { return released_; }

private:
    POINT target_;
    DWORD start_;
    bool atTarget_ = false;
    bool released_ = false;
    bool timedOut_ = false;
    int answers_ = 0;
    long over_ = -1;
};

// A file list as Explorer puts it on a drag: DROPFILES, then wide names, each NUL-ended, and
// one more NUL.
std::string FileList(const std::vector<std::string>& names)
{
    DROPFILES header{};
    header.pFiles = sizeof header;
    header.fWide = TRUE;
    std::wstring wide;
    for (const std::string& n : names) {
        const int count = MultiByteToWideChar(CP_ACP, 0, n.c_str(), -1, nullptr, 0);
        std::wstring w(static_cast<size_t>(count), L'\0');
        MultiByteToWideChar(CP_ACP, 0, n.c_str(), -1, w.data(), count);
        wide += w;  // with its NUL
    }
    wide += L'\0';
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t));
    return bytes;
}

LRESULT CALLBACK HandleWindow(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    return DefWindowProcA(h, msg, wp, lp);
}

}

int main(int argc, char** argv)
{
    if (argc < 6) return 2;
    const POINT target{std::atoi(argv[1]), std::atoi(argv[2])};
    const DWORD allowed = static_cast<DWORD>(std::strtoul(argv[3], nullptr, 0));
    const std::string kind = argv[4];
    IDataObject* data = nullptr;
    if (kind == "files") {
        data = new DataObject(CF_HDROP, FileList(std::vector<std::string>(argv + 5, argv + argc)));
    } else if (kind == "text") {
        data = new DataObject(CF_TEXT, std::string(argv[5]) + '\0');
    } else {
        return 2;
    }
    if (FAILED(OleInitialize(nullptr))) return 2;

    // The button goes down over a window of the tool's own, so that its thread sees it pressed.
    WNDCLASSA wc{};
    wc.lpfnWndProc = HandleWindow;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.lpszClassName = "DragSourceHandle";
    RegisterClassA(&wc);
    HWND handle = CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, "drag source",
                                  WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr,
                                  wc.hInstance, nullptr);
    SetForegroundWindow(handle);
    SetCursorPos(20, 20);
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, 20, 20);
    SendMouse(MOUSEEVENTF_LEFTDOWN, 0, 0);
    // Wait until the press has reached this thread: the drag loop reads the button from it.
    const DWORD start = GetTickCount();
    MSG m;
    bool pressed = false;
    while (!pressed && GetTickCount() - start < 5000) {
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_LBUTTONDOWN) pressed = true;
            DispatchMessageA(&m);
        }
        if (!pressed) MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }

    auto* source = new DropSource(target);
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT result = pressed ? DoDragDrop(data, source, allowed, &effect) : E_FAIL;
    if (!source->released()) SendMouse(MOUSEEVENTF_LEFTUP, 0, 0);
    // Away from the window dropped on, so that no tool tip of its opens under the next drag.
    SetCursorPos(20, 20);
    std::printf("over=%ld drop=%lu result=0x%08lX\n", source->over(), effect,
                static_cast<unsigned long>(result));
    std::fflush(stdout);
    const bool timedOut = source->timedOut();
    source->Release();
    DestroyWindow(handle);
    data->Release();
    OleUninitialize();
    return timedOut || !pressed ? 1 : 0;
}
