// Fixed texts written in the sources (UTF-8) turned into the ANSI code page the program runs in.
#pragma once
#include <string>

namespace quillon {

std::string AnsiFromUtf8(const std::string& utf8);

}
