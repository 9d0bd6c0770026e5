#include "core/ShellCommand.h"

namespace quillon {

std::string ShellMenuCommand(std::string_view programPath)
{
    std::string s = "\"";
    s += programPath;
    s += "\" \"%1\"";
    return s;
}

bool IsShellMenuCommandSet(ShellRegistry& registry, const std::string& command, const LeadBytes& lead)
{
    std::string stored;
    if (registry.ReadCommand(stored) != ShellRegistry::Read::Text) return false;
    return EqualsIgnoreAsciiCase(stored, command, lead);
}

bool SetShellMenuCommand(ShellRegistry& registry, const std::string& command, bool on)
{
    return on ? registry.WriteCommand(command) : registry.DeleteVerb();
}

bool ToggleShellMenuCommand(ShellRegistry& registry, const std::string& command, bool checked, const LeadBytes& lead)
{
    SetShellMenuCommand(registry, command, !checked);
    return IsShellMenuCommandSet(registry, command, lead);
}

}
