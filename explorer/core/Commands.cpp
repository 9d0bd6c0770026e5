/*
 * Converts two kinds of text into the exact bytes that the file dialogs and the saved log need.
 */
#include "core/Commands.h"

namespace quillon {

std::string DialogFilter(const std::string& barSeparated, const LeadBytes& lead)
{
    std::string s = barSeparated;
    for (size_t i = 0; i < s.size(); ++i) {
        if (lead.IsLead(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) {
            ++i;
            continue;
        }
        if (s[i] == '|') s[i] = '\0';
    }
    // "a|b" ends as a, NUL, b, NUL, NUL: one closes the last part, one the list.
    s.push_back('\0');
    s.push_back('\0');
    return s;
}

std::string LogFileText(const std::string& text)
{
    if (text.empty()) return text;
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) return text;
    return text + "\r\n";
}

}
