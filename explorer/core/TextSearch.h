// Byte searches over long transcripts: the same answers as std::string_view::find, without the
// C library's byte-at-a-time scan that the Windows build would get.
#pragma once
#include <cstddef>
#include <string_view>

namespace quillon {

// Where what first lies in text at or after from; npos when it does not.
std::size_t FindBytes(std::string_view text, std::string_view what, std::size_t from = 0);

}
