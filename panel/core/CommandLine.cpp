/*
 * Cuts the program's name off the command line, then takes all that remains as one path, which the
 * box shows in quotes.
 */
#include "core/CommandLine.h"

std::string ArgumentsText(const std::string& fullCommandLine)
{
    const std::string& s = fullCommandLine;
    size_t i = 0;
    if (!s.empty() && s[0] == '"') {
        const size_t close = s.find('"', 1);
        // Without a closing quote the whole line is the name, and no arguments remain.
        i = close == std::string::npos ? s.size() : close + 1;
    } else {
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    }
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return s.substr(i);
}

StartupPath SetupPathFromArguments(const std::string& arguments)
{
    StartupPath r;
    r.shown = arguments;
    if (arguments.empty()) return r;
    if (arguments.front() == '"' && arguments.back() == '"')
        r.shown = arguments.size() >= 2 ? arguments.substr(1, arguments.size() - 2) : std::string();
    // A lone quote gives an empty setupPath, shown as two quotes.
    r.setupPath = r.shown;
    r.shown = "\"" + r.setupPath + "\"";
    return r;
}
