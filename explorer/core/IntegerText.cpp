#include "core/IntegerText.h"

namespace quillon {

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}

IntegerText ReadIntegerText(std::string_view text)
{
    std::size_t p = 0;
    while (p < text.size() && text[p] == ' ') ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
        negative = text[p] == '-';
        ++p;
    }

    std::size_t hexStart = 0;
    if (p < text.size() && (text[p] == '$' || text[p] == 'x' || text[p] == 'X'))
        hexStart = p + 1;
    else if (p + 1 < text.size() && text[p] == '0' && (text[p + 1] == 'x' || text[p + 1] == 'X'))
        hexStart = p + 2;

    if (hexStart != 0) {
        if (hexStart >= text.size()) return {};
        std::uint32_t v = 0;
        for (std::size_t i = hexStart; i < text.size(); ++i) {
            int d = HexDigit(text[i]);
            if (d < 0 || v > 0x0FFFFFFFu) return {};
            v = v * 16 + static_cast<std::uint32_t>(d);
        }
        if (negative) v = 0u - v;
        return {true, static_cast<std::int32_t>(v)};
    }

    if (p >= text.size()) return {};
    // Accumulate the magnitude in 64 bits: 2147483648 is allowed only with a minus sign.
    std::uint64_t v = 0;
    for (std::size_t i = p; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return {};
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
        if (v > 2147483648ull) return {};
    }
    if (!negative && v > 2147483647ull) return {};
    std::int64_t s = negative ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v);
    return {true, static_cast<std::int32_t>(s)};
}

}
