#include "win/base/WinText.h"

namespace quillon {

std::string WindowText(HWND w)
{
    const int n = GetWindowTextLengthA(w);
    std::string s(static_cast<std::size_t>(n > 0 ? n : 0) + 1, '\0');
    const int got = GetWindowTextA(w, s.data(), static_cast<int>(s.size()));
    s.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return s;
}

std::string ComboEntry(HWND combo, int index)
{
    const LRESULT n = SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (n <= 0) return {};
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    const LRESULT got = SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(s.data()));
    s.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return s;
}

std::vector<std::string> ComboEntries(HWND combo)
{
    std::vector<std::string> entries;
    const LRESULT n = SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) entries.push_back(ComboEntry(combo, static_cast<int>(i)));
    return entries;
}

}
