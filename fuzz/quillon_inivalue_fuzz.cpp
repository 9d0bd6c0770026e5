// The settings file's value syntax: integers through the program's rule, formatting and reading
// back give the same value, and a text stored through ProfileText comes back as it was typed
// from a profile read (blanks and control bytes dropped at both ends, then one pair of enclosing
// double or single quotes).
#include "core/IniValues.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string profileRead(std::string v)
{
    std::size_t b = 0, e = v.size();
    while (b < e && static_cast<unsigned char>(v[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(v[e - 1]) <= 32) --e;
    v = v.substr(b, e - b);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string value(reinterpret_cast<const char*>(data), size);
    const int a = quillon::ParseIniInteger(value, 17);
    const int b = quillon::ParseIniInteger(value, -17);
    // A value that reads gives the same number whatever the default.
    if (a != b && !(a == 17 && b == -17)) std::abort();
    if (quillon::ParseIniInteger(quillon::FormatIniInteger(a), 0) != a) std::abort();
    const bool t = quillon::ParseIniBool(value, true), f = quillon::ParseIniBool(value, false);
    if (t != f && !(t && !f)) std::abort();
    if (quillon::ParseIniBool(quillon::FormatIniBool(t), !t) != t) std::abort();

    // A profile line cannot hold a line break or a NUL: such texts are never stored.
    if (value.find_first_of(std::string("\r\n\0", 3)) == std::string::npos
        && profileRead(quillon::ProfileText(value)) != value)
        std::abort();
    return 0;
}
