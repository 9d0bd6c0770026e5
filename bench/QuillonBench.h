// What the quillon benchmarks share: the clock, a listing as the unpacker prints it, and a
// plain window and list whose procedure answers the list's questions for its rows.
#pragma once
#include "win/list/FileRows.h"
#include "win/shell/Shell.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>

namespace quillonbench {

inline double Now()
{
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

// A listing of `files` file lines in five folders (one of them Chinese) and ten extensions.
inline std::string MakeListing(int files)
{
    const char* folders[] = {"{app}\\", "{app}\\bin\\", "{app}\\\xD6\xD0\xCE\xC4\\", "{tmp}\\", "{sys}\\"};
    const char* exts[] = {"txt", "dll", "dat", "ico", "exe", "ini", "chm", "bmp", "xml", "lnk"};
    std::string t = "; Version detected: 5505 (Unicode)\r\nSize        Time              Filename\r\n";
    t += std::string(53, '-') + "\r\n";
    char line[256];
    for (int i = 0; i < files; ++i) {
        std::snprintf(line, sizeof line, "%12d  2009.05.12 10:%02d  %sfile%d.%s\r\n", (i * 7919) % 90000000, i % 60,
                      folders[i % 5], i, exts[(i / 5) % 10]);
        t += line;
    }
    return t + std::string(53, '-') + "\r\n";
}

// The rows whose sub-item texts ParentProc hands to the list.
inline quillon::FileRows* ParentRows = nullptr;

inline LRESULT CALLBACK ParentProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NOTIFY && ParentRows) {
        auto* hdr = reinterpret_cast<NMHDR*>(lp);
        if (hdr->code == LVN_GETDISPINFOA || hdr->code == LVN_GETDISPINFOW) return ParentRows->OnGetDispInfo(hdr);
    }
    return DefWindowProcA(w, msg, wp, lp);
}

// A shown top-level window of its own class whose procedure is ParentProc.
inline HWND MakeParentWindow(const char* className, const char* title, int x, int width, int height)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = ParentProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = className;
    RegisterClassA(&wc);
    return CreateWindowA(className, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, 0, width, height, nullptr, nullptr,
                         wc.hInstance, nullptr);
}

// A shown report list with the five columns of the file list and the system's small icons.
inline HWND MakeList(HWND parent, DWORD exStyle, DWORD style)
{
    HWND lv = CreateWindowExA(exStyle, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHAREIMAGELISTS | style,
                              0, 0, 640, 400, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    const int widths[] = {120, 60, 90, 110, 130};
    for (int i = 0; i < 5; ++i) {
        LVCOLUMNA col{};
        col.mask = LVCF_WIDTH;
        col.cx = widths[i];
        SendMessageA(lv, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&col));
    }
    ListView_SetImageList(lv, quillon::SystemSmallImageList(), LVSIL_SMALL);
    return lv;
}

}
