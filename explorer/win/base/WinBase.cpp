#include "win/base/WinBase.h"

#include "core/Program.h"

#include <exception>

namespace quillon {

WindowBase::~WindowBase()
{
    if (hwnd_) {
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

void WindowBase::RegisterClassOnce(const char* name, HBRUSH background, HICON icon, HCURSOR cursor)
{
    WNDCLASSEXA wc{};
    HINSTANCE inst = GetModuleHandleA(nullptr);
    if (GetClassInfoExA(inst, name, &wc)) return;
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = Procedure;
    wc.hInstance = inst;
    wc.hIcon = icon;
    wc.hIconSm = icon;
    wc.hCursor = cursor ? cursor : LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    RegisterClassExA(&wc);
}

HWND WindowBase::CreateBound(DWORD exStyle, const char* className, const char* title, DWORD style,
                             int x, int y, int width, int height, HWND parent, HMENU menuOrId)
{
    return CreateWindowExA(exStyle, className, title, style, x, y, width, height, parent, menuOrId,
                           GetModuleHandleA(nullptr), this);
}

LRESULT WindowBase::HandleMessage(UINT msg, WPARAM wp, LPARAM lp)
{
    return Default(msg, wp, lp);
}

LRESULT CALLBACK WindowBase::Procedure(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
    auto* self = reinterpret_cast<WindowBase*>(GetWindowLongPtrA(w, GWLP_USERDATA));
    if (msg == WM_NCCREATE) {
        self = static_cast<WindowBase*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
        self->hwnd_ = w;
        SetWindowLongPtrA(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    if (!self) return DefWindowProcA(w, msg, wp, lp);

    LRESULT result = 0;
    ++self->depth_;
    try {
        result = self->HandleMessage(msg, wp, lp);
    } catch (...) {
        ShowCurrentException(w);
    }
    --self->depth_;
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(w, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
    }
    return result;
}

void ShowExceptionMessage(HWND owner, const char* what)
{
    MessageBoxA(owner, what, kAppTitle, MB_OK | MB_ICONSTOP);
}

void ShowCurrentException(HWND owner)
{
    try {
        throw;
    } catch (const std::exception& e) {
        ShowExceptionMessage(owner, e.what());
    } catch (...) {
        ShowExceptionMessage(owner, "Unexpected error");
    }
}

}
