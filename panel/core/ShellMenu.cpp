/*
 * Builds the Explorer entry's command, writes or deletes it through the store and reads it back.
 * Writing and checking both take the path from ProgramFullPath, so a changed path format makes
 * entries written earlier look unregistered.
 */
#include "core/ShellMenu.h"

namespace {

constexpr size_t kValueBuffer = 1024;

}

std::string ProgramFullPath(const std::string& appFolder, const std::string& exeName,
                            LeadByteTest isLead)
{
    return appFolder + (EndsInBackslash(appFolder, isLead) ? "" : "\\") + exeName + ".exe";
}

std::string ShellMenuCommand(const std::string& programFullPath)
{
    // The quotes keep a path with blanks in one piece, as in "C:\My Tools\panel.exe" "%1", where
    // Explorer puts the clicked file for %1.
    return "\"" + programFullPath + "\" \"%1\"";
}

void WriteShellMenuCommand(ShellMenuStore& store, const std::string& keyPath,
                           const std::string& valueName, const std::string& appFolder,
                           const std::string& exeName, LeadByteTest isLead)
{
    store.WriteText(keyPath, valueName,
                    ShellMenuCommand(ProgramFullPath(appFolder, exeName, isLead)));
}

bool IsShellMenuRegistered(ShellMenuStore& store, const std::string& keyPath,
                           const std::string& appFolder, const std::string& exeName,
                           LeadByteTest isLead)
{
    std::string buffer;
    if (!store.ReadDefault(keyPath, kValueBuffer, buffer)) return false;
    // A search, not a comparison, because the stored command also holds the quotes and "%1".
    return buffer.find(ProgramFullPath(appFolder, exeName, isLead)) != std::string::npos;
}

bool ClickShellMenuBox(ShellMenuStore& store, bool ticked, const std::string& verbKey,
                       const std::string& appFolder, const std::string& exeName,
                       LeadByteTest isLead)
{
    const std::string commandKey = verbKey + "\\command";
    if (ticked) {
        WriteShellMenuCommand(store, commandKey, "", appFolder, exeName, isLead);
    } else {
        // The subkey goes first: the registry's plain key deletion refuses a key that still has
        // subkeys.
        store.DeleteKey(commandKey);
        store.DeleteKey(verbKey);
    }
    return IsShellMenuRegistered(store, commandKey, appFolder, exeName, isLead);
}
