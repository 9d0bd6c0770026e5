// The Explorer context-menu entry of executable files: its registry paths, the command it holds
// and the rules for reading, adding and removing it over a registry layer of the window side.
#pragma once
#include <string>
#include <string_view>

#include "core/Listing.h"

namespace quillon {

// Below HKEY_CLASSES_ROOT; the verb key's name is the menu text Explorer shows.
inline constexpr char kShellVerbKey[] = "exefile\\shell\\Tarrowind";
inline constexpr char kShellCommandKey[] = "exefile\\shell\\Tarrowind\\Command";

// "\"<program path>\" \"%1\"".
std::string ShellMenuCommand(std::string_view programPath);

// The registry operations the entry needs; each open asks only for the access it uses.
class ShellRegistry {
public:
    virtual ~ShellRegistry() = default;
    enum class Read { NoKey, Text, NotText };
    // Opens the command key without creating it, for reading only, and reads its default value
    // as text (empty when missing or of size 0).
    virtual Read ReadCommand(std::string& value) = 0;
    // Opens the command key, creating every missing key on the way, and writes the value;
    // false when the system refuses either.
    virtual bool WriteCommand(const std::string& value) = 0;
    // Deletes the verb key with all its subkeys; whether the verb key itself went.
    virtual bool DeleteVerb() = 0;
};

// Whether the entry holds this command: ASCII letters compared without case, every other
// character exactly, nothing trimmed. A value that is no text counts as not set.
bool IsShellMenuCommandSet(ShellRegistry& registry, const std::string& command, const LeadBytes& lead);

// On: writes the command (true when the key could be opened or made). Off: deletes the verb
// key (true when it was deleted).
bool SetShellMenuCommand(ShellRegistry& registry, const std::string& command, bool on);

// A click on the menu item whose check mark is `checked`: adds the entry when unchecked,
// removes it when checked, and gives the new check mark, which is what the registry holds now
// (so a change that the system refused leaves the mark, and the next click tries it again).
bool ToggleShellMenuCommand(ShellRegistry& registry, const std::string& command, bool checked, const LeadBytes& lead);

}
