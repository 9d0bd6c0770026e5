#include "win/Text.h"

#include <windows.h>

namespace {

std::string Convert(const std::string& text, UINT from, UINT to)
{
    if (text.empty()) return std::string();
    const int n = static_cast<int>(text.size());
    const int wide = MultiByteToWideChar(from, 0, text.data(), n, nullptr, 0);
    std::wstring w(static_cast<size_t>(wide), L'\0');
    MultiByteToWideChar(from, 0, text.data(), n, w.data(), wide);
    const int bytes = WideCharToMultiByte(to, 0, w.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(to, 0, w.data(), wide, out.data(), bytes, nullptr, nullptr);
    return out;
}

}

std::string FromUtf8(const std::string& utf8) { return Convert(utf8, CP_UTF8, CP_ACP); }

// Through the wide form rather than OemToCharA, so that a NUL byte in the output ends nothing.
// Plain ASCII reads the same in every code page, and most output is just that.
std::string OemToAnsi(const std::string& oem)
{
    for (char c : oem)
        if (static_cast<unsigned char>(c) >= 0x80) return Convert(oem, CP_OEMCP, CP_ACP);
    return oem;
}

bool IsAnsiLeadByte(unsigned char c) { return IsDBCSLeadByteEx(CP_ACP, c) != 0; }

bool IsOemLeadByte(unsigned char c) { return IsDBCSLeadByteEx(CP_OEMCP, c) != 0; }
