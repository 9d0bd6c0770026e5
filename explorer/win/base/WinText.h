// The texts of windows and combo-box entries, in the ANSI code page.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace quillon {

std::string WindowText(HWND w);

// Entry index of a combo box's list; empty when there is none.
std::string ComboEntry(HWND combo, int index);
std::vector<std::string> ComboEntries(HWND combo);

}
