#pragma once
#include <string>

#include "core/Ansi.h"

// The four registry operations the Explorer entry needs, all below HKEY_CLASSES_ROOT.
class ShellMenuStore {
public:
    virtual ~ShellMenuStore() = default;
    // Creates keyPath with the keys missing along it and sets a text value (REG_SZ, NUL included).
    virtual void WriteText(const std::string& keyPath, const std::string& valueName,
                           const std::string& text) = 0;
    // Deletes the one key keyPath; returns the system's result (0 on success).
    virtual long DeleteKey(const std::string& keyPath) = 0;
    // Reads the default value of keyPath into a buffer of `size` bytes preset with blanks, asking
    // for nothing but the right to read values; false when the key cannot be opened or the value
    // is missing or longer than the buffer.
    virtual bool ReadDefault(const std::string& keyPath, size_t size, std::string& buffer) = 0;
};

// The program's folder, a backslash unless the folder ends in one, the name and ".exe".
std::string ProgramFullPath(const std::string& appFolder, const std::string& exeName,
                            LeadByteTest isLead);

// The entry's command: the full path in quotes, a blank and "%1" in quotes.
std::string ShellMenuCommand(const std::string& programFullPath);

void WriteShellMenuCommand(ShellMenuStore& store, const std::string& keyPath,
                           const std::string& valueName, const std::string& appFolder,
                           const std::string& exeName, LeadByteTest isLead);

// True when the default value of keyPath holds this program's full path anywhere, letter case
// included.
bool IsShellMenuRegistered(ShellMenuStore& store, const std::string& keyPath,
                           const std::string& appFolder, const std::string& exeName,
                           LeadByteTest isLead);

// The box's click: a tick writes the entry, an untick deletes the command key and then the verb
// key, no result looked at. Returns what the box is to show: whether the entry names this program
// now, so that a write or a delete the system refused shows as not done.
bool ClickShellMenuBox(ShellMenuStore& store, bool ticked, const std::string& verbKey,
                       const std::string& appFolder, const std::string& exeName,
                       LeadByteTest isLead);
