#include "core/TextSearch.h"

#include <cstdint>
#include <cstring>

namespace quillon {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;

// Whether one of the eight bytes is zero.
bool HasZeroByte(std::uint64_t w) { return ((w - kOnes) & ~w & kHighs) != 0; }

// The first offset of byte c in p[0, n), or n; eight bytes at a time.
std::size_t FindByte(const char* p, std::size_t n, unsigned char c)
{
    const std::uint64_t pattern = kOnes * c;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        if (HasZeroByte(w ^ pattern)) break;
    }
    for (; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) == c) return i;
    return n;
}

}

std::size_t FindBytes(std::string_view text, std::string_view what, std::size_t from)
{
    if (what.empty()) return from <= text.size() ? from : std::string_view::npos;
    if (text.size() < what.size()) return std::string_view::npos;
    const std::size_t last = text.size() - what.size();
    const unsigned char first = static_cast<unsigned char>(what[0]);
    while (from <= last) {
        const std::size_t at = from + FindByte(text.data() + from, last - from + 1, first);
        if (at > last) break;
        if (std::memcmp(text.data() + at + 1, what.data() + 1, what.size() - 1) == 0) return at;
        from = at + 1;
    }
    return std::string_view::npos;
}

bool IsPlainAscii(std::string_view bytes)
{
    const char* p = bytes.data();
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        if ((w & kHighs) != 0 || HasZeroByte(w)) return false;
    }
    for (; i < n; ++i)
        if (p[i] == '\0' || static_cast<unsigned char>(p[i]) >= 0x80) return false;
    return true;
}

}
