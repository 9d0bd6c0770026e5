#pragma once
#include <string>

#include "core/Ansi.h"

// A "|"-separated open-dialog filter in the dialog's own form: every "|" becomes a NUL.
std::string MakeFilterString(const std::string& filter);

// Whether a dropped path is taken as a setup program: its last three characters, upper-cased,
// are "EXE". Nothing else is looked at (no dot, no existence, file or folder alike).
bool EndsInExe(const std::string& path, LeadByteTest isLead);
