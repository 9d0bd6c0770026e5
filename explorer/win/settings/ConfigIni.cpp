#include "win/settings/ConfigIni.h"

#include "win/base/Files.h"

#include <windows.h>

namespace quillon {

std::string ConfigIni::ReadString(const std::string& section, const std::string& key,
                                  const std::string& def) const
{
    char buf[2048];
    DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), def.c_str(), buf, sizeof buf,
                                       fileName_.c_str());
    return std::string(buf, n);
}

void ConfigIni::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    if (!WritePrivateProfileStringA(section.c_str(), key.c_str(), ProfileText(value).c_str(), fileName_.c_str()))
        throw IniError("Unable to write to " + fileName_);
}

void ConfigIni::EraseSection(const std::string& section)
{
    // Nothing to erase yet; some systems report a failure for a file that is not there.
    if (!FileExists()) return;
    if (!WritePrivateProfileStringA(section.c_str(), nullptr, nullptr, fileName_.c_str()))
        throw IniError("Unable to write to " + fileName_);
}

std::vector<std::string> ConfigIni::KeyNames(const std::string& section) const
{
    // The names come NUL-separated; a list cut short by the buffer reports its size less two.
    std::vector<char> buf(4096);
    DWORD n = 0;
    for (;;) {
        n = GetPrivateProfileStringA(section.c_str(), nullptr, "", buf.data(), static_cast<DWORD>(buf.size()),
                                     fileName_.c_str());
        if (n + 2 < buf.size() || buf.size() >= (1u << 30)) break;
        buf.resize(buf.size() * 2);
    }
    std::vector<std::string> names;
    for (DWORD i = 0; i < n;) {
        std::string name(buf.data() + i);
        i += static_cast<DWORD>(name.size()) + 1;
        names.push_back(std::move(name));
    }
    return names;
}

bool ConfigIni::FileExists() const
{
    return quillon::FileExists(fileName_);
}

}
