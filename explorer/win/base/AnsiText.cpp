#include "win/base/AnsiText.h"

#include <windows.h>

namespace quillon {

std::string AnsiFromUtf8(const std::string& utf8)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (n <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], n);
    const int m = WideCharToMultiByte(CP_ACP, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
    if (m <= 0) return {};
    std::string ansi(static_cast<std::size_t>(m), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), n, &ansi[0], m, nullptr, nullptr);
    return ansi;
}

LeadBytes AnsiLeadBytes()
{
    LeadBytes lead;
    for (unsigned b = 0; b < 256; ++b)
        if (IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(b))) lead.Set(static_cast<unsigned char>(b));
    return lead;
}

}
