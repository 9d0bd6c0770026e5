// The program's name and version as its window, its boxes and its about box show them.
#pragma once

namespace quillon {

inline constexpr char kAppTitle[] = "Tarrowind";
inline constexpr char kAppVersion[] = "1.7.0";

}
