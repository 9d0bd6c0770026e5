// What the shell tells about a file by its name alone, and the few system look-ups of a listing.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <unordered_map>

#include "core/Listing.h"
#include "win/base/AnsiText.h"

namespace quillon {

// The shell's type name of a file of this name with normal attributes, or TextId::UnknownType.
std::string FileTypeName(const std::string& name);

// The index of the name's small icon in the system image list, or -1.
int IconIndexOf(const std::string& name);

// The system's small-icon list; shared, never destroyed by the program. Null when none.
HIMAGELIST SystemSmallImageList();

// The decimal separator of the user's locale.
std::string LocaleDecimalSeparator();

// Type names and icon indices of one fill: the shell answers by name alone, so names that
// share an extension share the answer, except for the types whose icon is read from the named file.
class ShellInfoCache {
public:
    const std::string& TypeName(const std::string& name);
    int IconIndex(const std::string& name);

    // The key a name's answers are kept under: its extension as the shell finds it.
    static std::string KeyOf(const std::string& name);

private:
    static constexpr int kPerName = -2; // the icon is asked for every name of this extension
    std::unordered_map<std::string, std::string> typeNames_;
    std::unordered_map<std::string, int> icons_;
};

}
