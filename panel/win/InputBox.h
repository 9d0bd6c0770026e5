#pragma once
#include <windows.h>

#include <string>

// A modal box asking one line of text: the text on OK, empty on Cancel. The password form shows
// the typed characters masked.
std::string InputBox(HWND owner, const std::string& prompt, const std::string& title,
                     const std::string& defaultText, bool password = false);
