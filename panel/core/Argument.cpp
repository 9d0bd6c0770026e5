#include "core/Argument.h"

#include <vector>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

enum class Rule { Runtime, Toggle };

// One argument's content as it is read, character by character, and where the value of a -p
// switch begins in the line's bytes.
class Content {
public:
    void Take(char c, size_t at, size_t length)
    {
        if (count_ == 0) dash_ = c == '-';
        if (count_ == 1 && dash_ && c == 'p') valueFrom_ = at + length;
        ++count_;
    }
    size_t valueFrom() const { return valueFrom_; }

private:
    size_t count_ = 0;
    bool dash_ = false;
    size_t valueFrom_ = std::string::npos;
};

// Marks the bytes of every -p value, the line split into arguments by the rule given. The run
// time's rules: 2n backslashes before a quote give n and the quote toggles, 2n+1 give n and a
// quote; two quotes inside quotes give one.
void MarkPasswordValues(const std::string& line, Rule rule, LeadByteTest isLead,
                        std::vector<bool>& marked)
{
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i == line.size()) return;
        Content content;
        bool quoted = false;
        while (i < line.size() && (quoted || !IsBlank(line[i]))) {
            const char c = line[i];
            if (c == '"') {
                if (rule == Rule::Runtime && quoted && i + 1 < line.size() && line[i + 1] == '"') {
                    content.Take('"', i + 1, 1);
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
                continue;
            }
            if (c == '\\' && rule == Rule::Runtime) {
                size_t run = 0;
                while (i + run < line.size() && line[i + run] == '\\') ++run;
                const bool beforeQuote = i + run < line.size() && line[i + run] == '"';
                for (size_t k = 0; k < (beforeQuote ? run / 2 : run); ++k)
                    content.Take('\\', i + k, 1);
                i += run;
                if (beforeQuote && run % 2 == 1) {
                    content.Take('"', i, 1);
                    ++i;
                }
                continue;
            }
            const size_t length = CharacterLength(line, i, isLead);
            content.Take(c, i, length);
            i += length;
        }
        for (size_t k = content.valueFrom(); k < i; ++k) marked[k] = true;
    }
}

}

namespace {

// The value in double quotes. The closing quote goes after the last character whose last byte
// is no backslash: the run time would read a backslash byte before it as an escape, even a
// double-byte character's.
std::string Quoted(const std::string& value, LeadByteTest isLead)
{
    size_t tail = 0;
    for (size_t i = 0; i < value.size();) {
        const size_t length = CharacterLength(value, i, isLead);
        if (value[i + length - 1] != '\\') tail = i + length;
        i += length;
    }
    return "\"" + value.substr(0, tail) + "\"" + value.substr(tail);
}

}

std::string SwitchValue(const std::string& value, LeadByteTest isLead)
{
    if (value.find_first_of(" \t") == std::string::npos) return value;
    return Quoted(value, isLead);
}

std::string ShownPathArgument(const std::string& shown, LeadByteTest isLead)
{
    if (shown.size() < 2 || shown.front() != '"' || shown.back() != '"') return shown;
    const std::string path = shown.substr(1, shown.size() - 2);
    if (!PassesUnchanged(path)) return shown;
    return Quoted(path, isLead);
}

// A double quote is never the second byte of a double-byte character, so a byte search will do.
bool PassesUnchanged(const std::string& value) { return value.find('"') == std::string::npos; }

std::string MaskPasswordSwitches(const std::string& line, LeadByteTest isLead)
{
    std::vector<bool> marked(line.size(), false);
    MarkPasswordValues(line, Rule::Runtime, isLead, marked);
    MarkPasswordValues(line, Rule::Toggle, isLead, marked);
    std::string out;
    out.reserve(line.size());
    for (size_t i = 0; i < line.size();) {
        const size_t length = CharacterLength(line, i, isLead);
        if (marked[i] && line[i] != '"')
            out += '*';
        else
            out.append(line, i, length);
        i += length;
    }
    return out;
}
