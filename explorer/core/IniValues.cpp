/*
 * Reads and writes the typed values of the settings file on top of IniStore's two text calls,
 * ReadString and WriteString, and lists the numbered keys of a history section. Text that is no
 * valid integer falls back to the caller's default. HistoryKeys asks for the key names once
 * instead of trying the numbers up to the maximum one by one.
 */
#include "core/IniValues.h"

#include "core/IntegerText.h"

#include <algorithm>

namespace quillon {

int ParseIniInteger(const std::string& value, int def)
{
    // The program's own integer rule already takes "0x" (and "$") as hexadecimal.
    const IntegerText t = ReadIntegerText(value);
    return t.ok ? t.value : def;
}

bool ParseIniBool(const std::string& value, bool def)
{
    const IntegerText t = ReadIntegerText(value);
    return t.ok ? t.value != 0 : def;
}

std::string FormatIniInteger(int value) { return std::to_string(value); }

std::string FormatIniBool(bool value) { return value ? "1" : "0"; }

std::string ProfileText(const std::string& text)
{
    if (text.empty()) return text;
    const unsigned char first = static_cast<unsigned char>(text.front());
    const unsigned char last = static_cast<unsigned char>(text.back());
    const bool blankEnd = first <= 32 || last <= 32;
    // The text "a" with its quotes is written as ""a"", so the read takes off the outer pair only.
    const bool quoted = text.size() >= 2 && (first == '"' || first == '\'') && last == first;
    return blankEnd || quoted ? "\"" + text + "\"" : text;
}

namespace {

// n when key is n in decimal as the program writes it (no sign, no leading zero), else -1.
long long HistoryKeyNumber(const std::string& key)
{
    // Ten digits hold 2147483647, the largest int, and keep n far from overflow; "0" passes, "007"
    // does not.
    if (key.empty() || key.size() > 10 || (key.size() > 1 && key[0] == '0')) return -1;
    long long n = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

}

std::vector<int> HistoryKeys(const IniStore& ini, const std::string& section, int max)
{
    std::vector<int> keys;
    if (max < 1) return keys;
    for (const std::string& name : ini.KeyNames(section)) {
        const long long n = HistoryKeyNumber(name);
        // Being below max, n fits an int.
        if (n >= 0 && n < max) keys.push_back(static_cast<int>(n));
    }
    // File order need not be numeric, and unique drops only equal neighbours: 2, 0, 2 becomes 0,
    // 2.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

int IniStore::ReadInteger(const std::string& section, const std::string& key, int def) const
{
    return ParseIniInteger(ReadString(section, key, ""), def);
}

void IniStore::WriteInteger(const std::string& section, const std::string& key, int value)
{
    WriteString(section, key, FormatIniInteger(value));
}

bool IniStore::ReadBool(const std::string& section, const std::string& key, bool def) const
{
    return ParseIniBool(ReadString(section, key, ""), def);
}

void IniStore::WriteBool(const std::string& section, const std::string& key, bool value)
{
    WriteString(section, key, FormatIniBool(value));
}

}
