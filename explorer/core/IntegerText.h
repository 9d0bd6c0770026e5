// The program's one rule for reading an integer from a text (settings, switches, font fields).
#pragma once
#include <cstdint>
#include <string_view>

namespace quillon {

struct IntegerText {
    bool ok = false;
    std::int32_t value = 0;
};

// Leading blanks (code 32 only), an optional sign, then decimal digits or hexadecimal digits
// after "$", "x" or "0x" (either case); nothing may follow. Decimal must fit 32 signed bits;
// hexadecimal may use all 32 bits as a bit pattern, so "$FFFFFFFF" reads as -1.
IntegerText ReadIntegerText(std::string_view text);

}
