#include "win/mainwindow/Splitter.h"

#include "core/Layout.h"

#include <windowsx.h>

namespace quillon {

namespace {
const char kPaneClass[] = "QuillonPane";
const char kSplitterClass[] = "QuillonSplitter";

bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }
}

HWND Pane::Create(HWND parent, HWND target, int id)
{
    RegisterClassOnce(kPaneClass, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), nullptr, nullptr);
    target_ = target;
    return CreateBound(WS_EX_CONTROLPARENT, kPaneClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                       0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)));
}

LRESULT Pane::HandleMessage(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
        if (target_) return SendMessageA(target_, msg, wp, lp);
        break;
    }
    return Default(msg, wp, lp);
}

HWND Splitter::Create(HWND parent, HWND target, int id)
{
    RegisterClassOnce(kSplitterClass, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), nullptr, nullptr);
    HWND w = CreateBound(WS_EX_CONTROLPARENT, kSplitterClass, "",
                         WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)));
    upper_.Create(w, target, 1);
    lower_.Create(w, target, 2);
    return w;
}

void Splitter::SetPercent(int percent)
{
    percent_ = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    Changed();
}

void Splitter::HotSpotCollapse()
{
    closed_ = true;
    Changed();
}

void Splitter::HotSpotRestore()
{
    closed_ = false;
    Changed();
}

void Splitter::SetLowerVisible(bool visible)
{
    lowerVisible_ = visible;
    Changed();
}

void Splitter::Changed()
{
    if (onChange) onChange();
    if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
}

RECT Splitter::BarRect() const
{
    RECT rc;
    GetClientRect(Handle(), &rc);
    const PaneExtents e = SplitPanes(rc.bottom, percent_, closed_, lowerVisible_);
    if (!e.barShown) return RECT{0, 0, 0, 0};
    return RECT{0, e.barTop, rc.right, e.barTop + kSplitterBar};
}

RECT Splitter::HotSpotRect() const
{
    RECT bar = BarRect();
    const int length = (bar.right - bar.left) / 2;
    const int left = bar.left + (bar.right - bar.left - length) / 2;
    return RECT{left, bar.top, left + length, bar.bottom};
}

void Splitter::Paint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(Handle(), &ps);
    RECT bar = BarRect();
    if (bar.bottom > bar.top) {
        FillRect(dc, &bar, GetSysColorBrush(COLOR_BTNFACE));
        RECT hot = HotSpotRect();
        DrawEdge(dc, &hot, BDR_RAISEDINNER, BF_RECT);
        // A small triangle pointing where a click moves the bar.
        const int cx = (hot.left + hot.right) / 2;
        const int cy = (hot.top + hot.bottom) / 2;
        HPEN old = static_cast<HPEN>(SelectObject(dc, GetStockObject(BLACK_PEN)));
        for (int i = 0; i < 3; ++i) {
            const int y = closed_ ? cy + 1 - i : cy - 1 + i;
            MoveToEx(dc, cx - (2 - i), y, nullptr);
            LineTo(dc, cx + (2 - i) + 1, y);
        }
        SelectObject(dc, old);
    }
    EndPaint(Handle(), &ps);
}

LRESULT Splitter::HandleMessage(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_SIZE:
        // The bar moves with the size: it is drawn anew.
        InvalidateRect(Handle(), nullptr, TRUE);
        return 0;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lp) == HTCLIENT && reinterpret_cast<HWND>(wp) == Handle()) {
            POINT p;
            GetCursorPos(&p);
            ScreenToClient(Handle(), &p);
            const bool hot = Inside(HotSpotRect(), p.x, p.y);
            SetCursor(LoadCursorA(nullptr, hot ? IDC_HAND : closed_ ? IDC_ARROW : IDC_SIZENS));
            return TRUE;
        }
        break;
    case WM_LBUTTONDOWN: {
        const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
        if (Inside(HotSpotRect(), x, y)) {
            if (closed_) HotSpotRestore(); else HotSpotCollapse();
        } else if (Inside(BarRect(), x, y) && !closed_) {
            dragging_ = true;
            dragOffset_ = y - BarRect().top;
            SetCapture(Handle());
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        if (dragging_) {
            RECT rc;
            GetClientRect(Handle(), &rc);
            const int upper = GET_Y_LPARAM(lp) - dragOffset_;
            percent_ = PercentFromUpper(rc.bottom, upper);
            Changed();
            UpdateWindow(Handle());
        }
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        if (dragging_) {
            dragging_ = false;
            if (msg == WM_LBUTTONUP) ReleaseCapture();
        }
        return 0;
    }
    return Default(msg, wp, lp);
}

}
