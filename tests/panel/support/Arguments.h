#pragma once
// Two ways a program may split its command line into arguments, written for the tests apart from
// the panel's own code, so that a composed line can be checked against the values chosen.
#include <string>
#include <vector>

namespace arguments {

using LeadTest = bool (*)(unsigned char);

inline bool Blank(char c) { return c == ' ' || c == '\t'; }

// The C run time's rules. The program name runs to its closing quote, or to the first blank when
// it is not quoted. Then arguments are separated by blanks and tabs outside quotes; 2n
// backslashes before a quote give n backslashes and the quote opens or closes quoting, 2n+1 give
// n and a quote of the argument; other backslashes stay; two quotes inside quotes give one quote.
// With isLead given, a double-byte character is taken whole, as the run time of a double-byte
// code page does; without, every byte stands alone.
inline std::vector<std::string> SplitByRuntime(const std::string& line, LeadTest isLead = nullptr)
{
    std::vector<std::string> args;
    size_t i = 0;
    std::string name;
    if (!line.empty() && line[0] == '"') {
        for (i = 1; i < line.size() && line[i] != '"'; ++i) name += line[i];
        if (i < line.size()) ++i;
    } else {
        for (; i < line.size() && !Blank(line[i]); ++i) name += line[i];
    }
    args.push_back(name);
    for (;;) {
        while (i < line.size() && Blank(line[i])) ++i;
        if (i == line.size()) return args;
        std::string arg;
        bool quoted = false;
        while (i < line.size() && (quoted || !Blank(line[i]))) {
            const char c = line[i];
            if (isLead && isLead(static_cast<unsigned char>(c)) && i + 1 < line.size()) {
                arg.append(line, i, 2);
                i += 2;
            } else if (c == '\\') {
                const size_t run = line.find_first_not_of('\\', i) == std::string::npos
                                       ? line.size() - i
                                       : line.find_first_not_of('\\', i) - i;
                const bool quoteFollows = i + run < line.size() && line[i + run] == '"';
                arg.append(quoteFollows ? run / 2 : run, '\\');
                i += run;
                if (quoteFollows && run % 2 == 1) {
                    arg += '"';
                    ++i;
                }
            } else if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
                arg += '"';
                i += 2;
            } else if (c == '"') {
                quoted = !quoted;
                ++i;
            } else {
                arg += c;
                ++i;
            }
        }
        args.push_back(arg);
    }
}

// The plain rule: blanks and tabs outside quotes separate arguments, each double quote toggles
// quoting and is dropped, every other character is the argument's, backslashes included.
inline std::vector<std::string> SplitByToggle(const std::string& line)
{
    std::vector<std::string> args;
    std::string arg;
    bool quoted = false;
    bool open = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
            open = true;
        } else if (!quoted && Blank(c)) {
            if (open) args.push_back(arg);
            arg.clear();
            open = false;
        } else {
            arg += c;
            open = true;
        }
    }
    if (open) args.push_back(arg);
    return args;
}

}
