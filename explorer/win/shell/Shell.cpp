#include "win/shell/Shell.h"

#include "win/language/LangUnit.h"

#include <shellapi.h>
#include <shlwapi.h>

namespace quillon {

namespace {

constexpr UINT kIconFlags = SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES;

std::string registryDefault(HKEY root, const std::string& subKey)
{
    char value[MAX_PATH] = {};
    DWORD size = sizeof value;
    if (RegGetValueA(root, subKey.c_str(), nullptr, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr,
                     value, &size) != ERROR_SUCCESS)
        return {};
    return value;
}

// Types whose icon is the file's own (DefaultIcon "%1"): Wine then reads the icon from the file
// of that name, so two names of the same extension may get different answers.
bool iconDependsOnName(const std::string& extension)
{
    const std::string type = registryDefault(HKEY_CLASSES_ROOT, extension);
    for (const std::string& key : {extension, type})
        if (!key.empty() && registryDefault(HKEY_CLASSES_ROOT, key + "\\DefaultIcon").find("%1") != std::string::npos)
            return true;
    return false;
}

}

std::string FileTypeName(const std::string& name)
{
    SHFILEINFOA info{};
    if (!SHGetFileInfoA(name.c_str(), FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                        SHGFI_TYPENAME | SHGFI_USEFILEATTRIBUTES))
        return LangText(TextId::UnknownType);
    info.szTypeName[sizeof info.szTypeName - 1] = '\0';
    return info.szTypeName;
}

int IconIndexOf(const std::string& name)
{
    SHFILEINFOA info{};
    if (!SHGetFileInfoA(name.c_str(), FILE_ATTRIBUTE_NORMAL, &info, sizeof info, kIconFlags)) return -1;
    return info.iIcon;
}

HIMAGELIST SystemSmallImageList()
{
    SHFILEINFOA info{};
    return reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoA("", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
}

std::string LocaleDecimalSeparator()
{
    char sep[8] = {};
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, sep, sizeof sep) <= 1) return ".";
    return sep;
}

std::string ShellInfoCache::KeyOf(const std::string& name)
{
    // The shell's own idea of the extension (the last dot of the last name part, DBCS-aware).
    // Wine spells unknown types with the extension's letter case, so the case stays in the key.
    if (name.empty()) return "-";
    return std::string("x") + PathFindExtensionA(name.c_str());
}

const std::string& ShellInfoCache::TypeName(const std::string& name)
{
    const std::string key = KeyOf(name);
    auto it = typeNames_.find(key);
    if (it == typeNames_.end()) it = typeNames_.emplace(key, FileTypeName(name)).first;
    return it->second;
}

int ShellInfoCache::IconIndex(const std::string& name)
{
    const std::string key = KeyOf(name);
    auto it = icons_.find(key);
    if (it == icons_.end()) {
        const bool shared = key.size() <= 1 || !iconDependsOnName(key.substr(1));
        it = icons_.emplace(key, shared ? IconIndexOf(name) : kPerName).first;
    }
    return it->second == kPerName ? IconIndexOf(name) : it->second;
}

}
