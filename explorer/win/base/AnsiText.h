// The ANSI code page the program runs in: fixed texts written in the sources (UTF-8) turned
// into it, and its lead bytes.
#pragma once
#include "core/Listing.h"

#include <string>

namespace quillon {

std::string AnsiFromUtf8(const std::string& utf8);

// Lead bytes of the ANSI code page in use.
LeadBytes AnsiLeadBytes();

}
