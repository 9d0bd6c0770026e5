// Byte tests over long transcripts, eight bytes at a time: searches with the same answers as
// std::string_view::find, without the C library's byte-at-a-time scan of the Windows build.
#pragma once
#include <cstddef>
#include <string_view>

namespace quillon {

// Where what first lies in text at or after from; npos when it does not.
std::size_t FindBytes(std::string_view text, std::string_view what, std::size_t from = 0);

// Whether the bytes hold neither a NUL nor a byte from 0x80 up: text that reads the same in
// every code page.
bool IsPlainAscii(std::string_view bytes);

}
