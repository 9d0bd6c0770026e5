#pragma once
#include <string>

#include "core/Ansi.h"

// The unpacker may split its command line by the C run time's rules or by a plain rule where each
// double quote toggles quoting; a value written as below comes out as one unchanged argument by
// both.

// A value as it stands behind its switch: unchanged when it holds no blank or tab; else in double
// quotes, with the characters at its end whose last byte is a backslash put behind the closing
// quote, so that none of them escapes it by the run time's rules.
std::string SwitchValue(const std::string& value, LeadByteTest isLead);

// The path box's text as it goes into the line. A path in double quotes that ends in a backslash
// (a folder named on the command line) or in a double-byte character whose second byte is one
// has those characters put behind the closing quote, which they would otherwise escape by the
// run time's rules; any other text goes as it is shown.
std::string ShownPathArgument(const std::string& shown, LeadByteTest isLead);

// Whether a value can be passed unchanged by both rules: one holding a double quote cannot (it
// would end the quoting early and let the rest become switches).
bool PassesUnchanged(const std::string& value);

// The line with the value of every -p switch, as either rule splits the line, shown as one
// asterisk per character; the quotes around it are kept.
std::string MaskPasswordSwitches(const std::string& line, LeadByteTest isLead);
