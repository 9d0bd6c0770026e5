// Font descriptions: any text leaves a font the window layer can make (sizes and sets in range
// where the reader promises it), and applying the same text twice changes nothing more.
#include "core/FontText.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    quillon::FontSpec base;
    quillon::FontSpec once;
    quillon::ParseFontText(text, &once, &base);
    if (once.pitch < 0 || once.pitch > 2) std::abort();
    if (once.charset < 0 || once.charset > 255) std::abort();
    quillon::FontSpec twice = once;
    quillon::ParseFontText(text, &twice, &once);
    if (twice != once) std::abort();
    quillon::ParseFontText(text, nullptr, &base);
    return 0;
}
