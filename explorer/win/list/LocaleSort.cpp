#include "win/list/LocaleSort.h"

#include <windows.h>

namespace quillon {

namespace {

std::string LocaleText(LCTYPE what)
{
    char buf[128] = {};
    const int n = GetLocaleInfoA(LOCALE_USER_DEFAULT, what, buf, sizeof buf);
    return n > 0 ? std::string(buf, static_cast<size_t>(n - 1)) : std::string();
}

}

LocaleSortCalls::LocaleSortCalls() : dates_(DateFormatOf(LocaleText(LOCALE_SSHORTDATE), LocaleText(LOCALE_SDATE))) {}

int LocaleSortCalls::CompareText(const char* a, const char* b) const { return lstrcmpA(a, b); }

bool LocaleSortCalls::ReadDateTime(const char* text, double& value) const
{
    return ReadDateTimeText(text, dates_, value);
}

bool LocaleSortCalls::TextSortKey(const char* text, std::string& key) const
{
    // The same locale and flags as lstrcmpA's comparison; a key of at most a few bytes per
    // character, asked for its size only when the first guess is short.
    key.resize(64);
    int n = LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_SORTKEY, text, -1, key.data(), static_cast<int>(key.size()));
    if (n == 0 && GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
        n = LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_SORTKEY, text, -1, nullptr, 0);
        if (n <= 0) return false;
        key.resize(static_cast<std::size_t>(n));
        n = LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_SORTKEY, text, -1, key.data(), n);
    }
    if (n <= 0) return false;
    key.resize(static_cast<std::size_t>(n));
    return true;
}

}
