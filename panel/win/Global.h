#pragma once
#include <windows.h>

#include <string>

// Scrolls a text box to its last line.
void ScrollToBottom(HWND hwnd);

// Puts text at the end of a text box without rewriting what it holds.
void AppendLog(HWND edit, const std::string& text);

// Gives a control a balloon tip; returns the tip's window, or nullptr when none was made.
HWND AddToolTip(HWND control, const std::string& text, int icon, const std::string& title,
                COLORREF background, COLORREF foreground);

// Whether the Explorer entry at keyPath below HKEY_CLASSES_ROOT names this program.
bool IsShellMenuRegistered(const std::string& keyPath, const std::string& appFolder,
                           const std::string& exeName);
