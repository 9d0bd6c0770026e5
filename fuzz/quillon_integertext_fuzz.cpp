// ReadIntegerText against a reading of its own rule written the long way.
#include "core/IntegerText.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Gives the digit's value, or -1 when the character is no digit of the base: 'a' is 10 in base 16
// and -1 in base 10.
int digit(char c, int base)
{
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    return d < base ? d : -1;
}

quillon::IntegerText reference(const std::string& s)
{
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    int base = 10;
    if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X') && i + 2 < s.size()
               && digit(s[i + 2], 16) >= 0) {
        // The prefix counts only before a hex digit. A bare "0x" stays decimal and fails at its
        // 'x'.
        base = 16;
        i += 2;
    }
    if (i == s.size()) return {};
    unsigned long long v = 0;
    for (; i < s.size(); ++i) {
        const int d = digit(s[i], base);
        if (d < 0) return {};
        v = v * base + d;
        // Checked at each digit, so v is at most 0xFFFFFFFF before the next multiplication and
        // cannot overflow 64 bits, however long the text.
        if (v > 0xFFFFFFFFull) return {};
    }
    // Decimal must fit the signed range, with 2147483648 allowed only behind a minus. Hex may fill
    // all 32 bits: "$FFFFFFFF" gives -1.
    if (base == 10) {
        if (!negative && v > 2147483647ull) return {};
        if (negative && v > 2147483648ull) return {};
    }
    // Negated as unsigned, because 2147483648 has no positive int32 form to negate.
    const std::uint32_t bits = static_cast<std::uint32_t>(negative ? 0u - static_cast<std::uint32_t>(v)
                                                                    : static_cast<std::uint32_t>(v));
    return {true, static_cast<std::int32_t>(bits)};
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const quillon::IntegerText got = quillon::ReadIntegerText(text);
    const quillon::IntegerText want = reference(text);
    if (got.ok != want.ok || (got.ok && got.value != want.value)) std::abort();
    return 0;
}
