#include "win/Global.h"

void ScrollToBottom(HWND hwnd)
{
    SendMessageA(hwnd, WM_VSCROLL, SB_BOTTOM, 0);
}

void AppendLog(HWND edit, const std::string& text)
{
    // A position past the end stands for the end; asking the length would convert the whole text.
    constexpr LPARAM kPastTheEnd = 0x7FFFFFFF;
    SendMessageA(edit, EM_SETSEL, kPastTheEnd, kPastTheEnd);
    SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

HWND AddToolTip(HWND, const std::string&, int, const std::string&, COLORREF, COLORREF)
{
    return nullptr;
}

bool IsShellMenuRegistered(const std::string&, const std::string&, const std::string&)
{
    return false;
}
