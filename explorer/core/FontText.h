// Font descriptions of the language texts ("face,size,style,pitch,colour,charset").
#pragma once
#include <cstdint>
#include <string>

namespace quillon {

// A window font as the language texts describe it; the window layer makes an HFONT of it.
struct FontSpec {
    std::string face = "MS Sans Serif";
    int size = 8;              // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int pitch = 0;             // 0 default, 1 variable, 2 fixed
    std::uint32_t color = 0xFF000008; // clWindowText
    int charset = 1;           // DEFAULT_CHARSET
};

}
