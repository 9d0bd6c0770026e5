#pragma once
#include <windows.h>

#include <string>

#include "core/ShellMenu.h"

// The whole text a window or control shows.
std::string WindowText(HWND h);

// Scrolls a text box to its last line.
void ScrollToBottom(HWND hwnd);

// Puts text at the end of a text box without rewriting what it holds.
void AppendLog(HWND edit, const std::string& text);

// Gives a control a balloon tip; returns the tip's window, or nullptr when none was made. The
// caller destroys the tip window.
HWND AddToolTip(HWND control, const std::string& text, int icon, const std::string& title,
                COLORREF background, COLORREF foreground);

// The shell's folder browser, file-system folders only; the chosen folder or empty.
std::string BrowseForFolder(HWND owner, const std::string& title);

// The open-file dialog; the chosen file's full path, or empty. On success filterIndex receives
// the filter the user had selected.
std::string ShowOpenFileDialog(HWND owner, DWORD flags, const std::string& filter,
                               short& filterIndex, const std::string& title,
                               const std::string& defaultExt, const std::string& initialDir);

// The registry below HKEY_CLASSES_ROOT, as the Explorer entry uses it; nothing is reported.
class ClassesRootStore : public ShellMenuStore {
public:
    void WriteText(const std::string& keyPath, const std::string& valueName,
                   const std::string& text) override;
    long DeleteKey(const std::string& keyPath) override;
    bool ReadDefault(const std::string& keyPath, size_t size, std::string& buffer) override;
};
