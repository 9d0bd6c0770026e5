// A window bound to a C++ object: `this` travels in CREATESTRUCT and is kept in GWLP_USERDATA.
#pragma once
#include <windows.h>

namespace quillon {

class WindowBase {
public:
    WindowBase() = default;
    WindowBase(const WindowBase&) = delete;
    WindowBase& operator=(const WindowBase&) = delete;
    virtual ~WindowBase();

    HWND Handle() const { return hwnd_; }
    // How many messages of this window are being handled right now (nesting included).
    int HandlerDepth() const { return depth_; }

protected:
    // Registers a class once per process whose procedure dispatches to HandleMessage.
    static void RegisterClassOnce(const char* name, HBRUSH background, HICON icon, HCURSOR cursor);
    HWND CreateBound(DWORD exStyle, const char* className, const char* title, DWORD style,
                     int x, int y, int width, int height, HWND parent, HMENU menuOrId);
    virtual LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT Default(UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcA(hwnd_, msg, wp, lp); }

private:
    static LRESULT CALLBACK Procedure(HWND w, UINT msg, WPARAM wp, LPARAM lp);
    HWND hwnd_ = nullptr;
    int depth_ = 0;
};

// Shows an exception's message the way the program reports unexpected errors.
void ShowExceptionMessage(HWND owner, const char* what);
// The same for the exception being handled; called inside a catch block.
void ShowCurrentException(HWND owner);

}

namespace quillon {

// Owns one system handle and frees it once; cannot be copied, only moved.
template <typename H, auto Free>
class Owned {
public:
    Owned() = default;
    explicit Owned(H h) : h_(h) {}
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    Owned(Owned&& o) noexcept : h_(o.release()) {}
    Owned& operator=(Owned&& o) noexcept { reset(o.release()); return *this; }
    ~Owned() { reset(); }

    H get() const { return h_; }
    explicit operator bool() const { return h_ != nullptr; }
    H release() { H h = h_; h_ = nullptr; return h; }
    void reset(H h = nullptr)
    {
        if (h_) Free(h_);
        h_ = h;
    }

private:
    H h_ = nullptr;
};

inline void FreeGdiObject(HGDIOBJ h) { DeleteObject(h); }
using MenuHandle = Owned<HMENU, DestroyMenu>;

using AccelHandle = Owned<HACCEL, DestroyAcceleratorTable>;

}
