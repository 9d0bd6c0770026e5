// The Explorer context-menu entry of executable files in the registry (HKEY_CLASSES_ROOT).
#pragma once
#include <string>

namespace quillon {

// Whether the entry's command key holds this command (ASCII letter case aside).
bool IsShellMenuCommandSet(const std::string& command);

// On: writes the command into the entry, making its keys (false when the system refuses).
// Off: deletes the entry's verb key with everything under it (false when it was not deleted).
bool SetShellMenuCommand(const std::string& command, bool on);

// The click of the menu item that shows whether the entry is set (checked): sets or removes
// the entry and gives the item's new check.
bool ToggleShellMenuCommand(const std::string& command, bool checked);

// The command of the running program: its full path and "%1", each in double quotes.
std::string RunningShellMenuCommand();

}
