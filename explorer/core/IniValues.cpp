#include "core/IniValues.h"

#include "core/IntegerText.h"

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
