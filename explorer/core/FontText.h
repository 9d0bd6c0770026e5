// Font descriptions of the language texts ("face,size,style,pitch,colour,charset").
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

    bool operator==(const FontSpec& o) const
    {
        return face == o.face && size == o.size && bold == o.bold && italic == o.italic
            && underline == o.underline && strikeOut == o.strikeOut && pitch == o.pitch
            && color == o.color && charset == o.charset;
    }
    bool operator!=(const FontSpec& o) const { return !(*this == o); }
};

// A colour is $00BBGGRR, or this flag plus a system colour index (GetSysColor).
constexpr std::uint32_t kSystemColor = 0xFF000000;

// Colour names (clNavy, clWindowText, ...) and character-set names (GB2312_CHARSET, ...),
// matched without regard to ASCII case.
std::optional<std::uint32_t> ColorFromName(std::string_view name);
std::optional<int> CharsetFromName(std::string_view name);

// Applies a description to target, over base when one is given (target first takes all of
// base). Fields are cut at "," or ";"; empty or unreadable fields keep the value, except
// that an empty style field clears the style and a colour that is neither a name nor an
// integer ends the reading there. Never fails; a null target is left alone.
void ParseFontText(std::string_view description, FontSpec* target, const FontSpec* base);

}
