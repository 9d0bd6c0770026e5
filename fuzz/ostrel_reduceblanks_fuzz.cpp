// The blank reduction against the rule written segment by segment: outside double quotes one
// left-to-right pass turns each pair of blanks into one (three become two); quoted text, quotes
// included, stays as it is.
#include "core/Command.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string onePass(const std::string& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        out += s[i];
        if (s[i] == ' ' && i + 1 < s.size() && s[i + 1] == ' ') ++i;
    }
    return out;
}

std::string reference(const std::string& line)
{
    std::string out, plain;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') {
            if (!quoted) {
                out += onePass(plain);
                plain.clear();
            }
            quoted = !quoted;
            out += c;
        } else if (quoted) {
            out += c;
        } else {
            plain += c;
        }
    }
    return out + onePass(plain);
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string line(reinterpret_cast<const char*>(data), size);
    if (ReduceBlanks(line) != reference(line)) std::abort();
    return 0;
}
