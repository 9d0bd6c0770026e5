#include "win/shell/ShellEntry.h"

#include "core/ShellCommand.h"
#include "win/base/Files.h"
#include "win/shell/Shell.h"
#include "win/base/WinBase.h"

#include <windows.h>

namespace quillon {

namespace {

void CloseKey(HKEY k) { RegCloseKey(k); }
using KeyHandle = Owned<HKEY, CloseKey>;

// The registry below HKEY_CLASSES_ROOT. Keys are opened for what is done with them: an entry
// that a standard user may read but not change still reads as there.
class ClassesRegistry : public ShellRegistry {
public:
    Read ReadCommand(std::string& value) override
    {
        HKEY raw = nullptr;
        if (RegOpenKeyExA(HKEY_CLASSES_ROOT, kShellCommandKey, 0, KEY_QUERY_VALUE, &raw) != ERROR_SUCCESS) return Read::NoKey;
        KeyHandle key(raw);
        DWORD type = 0, size = 0;
        const LONG r = RegQueryValueExA(key.get(), nullptr, nullptr, &type, nullptr, &size);
        value.clear();
        if (r == ERROR_FILE_NOT_FOUND || (r == ERROR_SUCCESS && size == 0)) return Read::Text;
        if (r != ERROR_SUCCESS && r != ERROR_MORE_DATA) return Read::NotText;
        if (type != REG_SZ && type != REG_EXPAND_SZ) return Read::NotText;
        std::string buf(size, '\0');
        if (RegQueryValueExA(key.get(), nullptr, nullptr, &type, reinterpret_cast<BYTE*>(buf.data()), &size) != ERROR_SUCCESS)
            return Read::NotText;
        buf.resize(size);
        // The text ends at its first NUL, unexpanded.
        value = buf.substr(0, buf.find('\0'));
        return Read::Text;
    }

    bool WriteCommand(const std::string& value) override
    {
        HKEY raw = nullptr;
        if (RegCreateKeyExA(HKEY_CLASSES_ROOT, kShellCommandKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                            nullptr, &raw, nullptr) != ERROR_SUCCESS)
            return false;
        KeyHandle key(raw);
        return RegSetValueExA(key.get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                              static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
    }

    bool DeleteVerb() override { return RegDeleteTreeA(HKEY_CLASSES_ROOT, kShellVerbKey) == ERROR_SUCCESS; }
};

}

bool IsShellMenuCommandSet(const std::string& command)
{
    ClassesRegistry registry;
    return IsShellMenuCommandSet(registry, command, AnsiLeadBytes());
}

bool SetShellMenuCommand(const std::string& command, bool on)
{
    ClassesRegistry registry;
    return SetShellMenuCommand(registry, command, on);
}

std::string RunningShellMenuCommand()
{
    return ShellMenuCommand(ProgramPath());
}

bool ToggleShellMenuCommand(const std::string& command, bool checked)
{
    ClassesRegistry registry;
    return ToggleShellMenuCommand(registry, command, checked, AnsiLeadBytes());
}

}
