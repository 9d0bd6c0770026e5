// Pure parts of the main window's commands: dialog filters and the saved log's bytes.
#pragma once
#include "core/Listing.h"

#include <string>

namespace quillon {

// A filter written as "name|pattern|name|pattern" in the form the file dialogs take: every
// part ended by a NUL, and one NUL more at the end. A "|" that is the second byte of a
// double-byte character stays.
std::string DialogFilter(const std::string& barSeparated, const LeadBytes& lead);

// The log's text as a saved file: its lines, each ended by CR LF. An empty last line (the text
// ends with CR LF, or is empty) is no line.
std::string LogFileText(const std::string& text);

}
