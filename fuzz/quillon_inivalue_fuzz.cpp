// The settings file's integer reader: decimal through the program's integer rule, "0x" values as
// hexadecimal; formatting and reading back give the same number.
#include "core/IniValues.h"

#include <cstdint>
#include <cstdlib>
#include <string>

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
    return 0;
}
