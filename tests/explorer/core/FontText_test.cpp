#include "core/FontText.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace quillon {

// Lets a failing row print the whole font.
void PrintTo(const FontSpec& f, std::ostream* os)
{
    *os << "{" << f.face << ", " << f.size << ", " << (f.bold ? "B" : "") << (f.italic ? "I" : "")
        << (f.underline ? "U" : "") << (f.strikeOut ? "S" : "") << ", pitch " << f.pitch
        << ", colour 0x" << std::hex << f.color << std::dec << ", charset " << f.charset << "}";
}

}

using namespace quillon;

namespace {

FontSpec Want(const char* face, int size, const char* style, int pitch, std::uint32_t color,
              int charset)
{
    FontSpec f;
    f.face = face;
    f.size = size;
    for (const char* s = style; *s; ++s) {
        if (*s == 'B') f.bold = true;
        if (*s == 'I') f.italic = true;
        if (*s == 'U') f.underline = true;
        if (*s == 'S') f.strikeOut = true;
    }
    f.pitch = pitch;
    f.color = color;
    f.charset = charset;
    return f;
}

const std::uint32_t kWindowText = 0xFF000008;

// A base that differs from the defaults in every field, so that kept values show.
const FontSpec kBase = Want("Verdana", 20, "BU", 2, 0x00112233, 204);

struct Case {
    const char* name;
    const char* description;
    std::optional<FontSpec> base;
    FontSpec start;
    FontSpec expected;
};

TEST(FontText, Descriptions)
{
    const FontSpec plain;
    const Case cases[] = {
        {"semicolons, lower-case style letters", "Arial;10;bi;0;clNavy;ANSI_CHARSET", std::nullopt,
         plain, Want("Arial", 10, "BI", 0, 0x800000, 0)},
        {"decimal colour, empty style clears", "Arial,10,,,12345678", kBase, plain,
         Want("Arial", 10, "", 2, 0xBC614E, 204)},
        {"bad colour stops before the charset", "Arial,10,,,nocolour,GB2312_CHARSET", kBase, plain,
         Want("Arial", 10, "", 2, 0x00112233, 204)},
        {"colour overflow stops too", "Arial,10,,,99999999999,GB2312_CHARSET", kBase, plain,
         Want("Arial", 10, "", 2, 0x00112233, 204)},
        {"empty colour does not stop", "Arial,10,,,,GB2312_CHARSET", kBase, plain,
         Want("Arial", 10, "", 2, 0x00112233, 134)},
        {"description of the built-in base font", "MS Sans Serif,8,,0,clWindowText,DEFAULT_CHARSET",
         kBase, plain, Want("MS Sans Serif", 8, "", 0, kWindowText, 1)},
        {"trailing separator opens no style field", "Arial,12,", kBase, plain,
         Want("Arial", 12, "BU", 2, 0x00112233, 204)},
        {"adjacent separators give an empty style", "Arial,12,,", kBase, plain,
         Want("Arial", 12, "", 2, 0x00112233, 204)},
        {"empty face keeps the face", ",14", kBase, plain, Want("Verdana", 14, "BU", 2, 0x00112233, 204)},
        {"empty description copies the base", "", kBase, plain, kBase},
        {"no base keeps the target", "Tahoma", std::nullopt, kBase,
         Want("Tahoma", 20, "BU", 2, 0x00112233, 204)},
        {"word Bold gives bold", "A,9,Bold", std::nullopt, plain, Want("A", 9, "B", 0, kWindowText, 1)},
        {"word Underline holds an i", "A,9,Underline", std::nullopt, plain,
         Want("A", 9, "UI", 0, kWindowText, 1)},
        {"other characters ignored", "A,9,x-s+z", std::nullopt, plain,
         Want("A", 9, "S", 0, kWindowText, 1)},
        {"style field replaces the style", "A,9,s", kBase, plain, Want("A", 9, "S", 2, 0x00112233, 204)},
        {"blanks around fields trimmed", "  Courier New ; 14 ;  s ; 1 ", std::nullopt, plain,
         Want("Courier New", 14, "S", 1, kWindowText, 1)},
        {"control bytes trimmed", "\tTahoma\r\n,\t8", std::nullopt, plain,
         Want("Tahoma", 8, "", 0, kWindowText, 1)},
        {"high bytes are not blanks", "\xCB\xCE\xCC\xE5,9", std::nullopt, plain,
         Want("\xCB\xCE\xCC\xE5", 9, "", 0, kWindowText, 1)},
        {"hex colour, integer charset, mixed separators", "A;8,,1;$FF,204", std::nullopt, plain,
         Want("A", 8, "", 1, 0xFF, 204)},
        {"names in any case", "A,8,,0,CLBTNFACE,gb2312_charset", std::nullopt, plain,
         Want("A", 8, "", 0, 0xFF00000F, 134)},
        {"system colour after the gap", "A,8,,0,clHotLight", std::nullopt, plain,
         Want("A", 8, "", 0, 0xFF00001A, 1)},
        {"special colours", "A,8,,0,clNone", std::nullopt, plain, Want("A", 8, "", 0, 0x1FFFFFFF, 1)},
        {"negative integer colour is a bit pattern", "A,8,,0,-16777201", std::nullopt, plain,
         Want("A", 8, "", 0, 0xFF00000F, 1)},
        {"size that does not read", "A,big", kBase, plain, Want("A", 20, "BU", 2, 0x00112233, 204)},
        {"hex size", "A,$C", std::nullopt, plain, Want("A", 12, "", 0, kWindowText, 1)},
        {"pitch out of range", "A,8,,7", kBase, plain, Want("A", 8, "", 2, 0x00112233, 204)},
        {"charset out of range", "A,8,,0,clRed,300", kBase, plain, Want("A", 8, "", 0, 0xFF, 204)},
        {"unknown charset name", "A,8,,0,clRed,KLINGON_CHARSET", kBase, plain,
         Want("A", 8, "", 0, 0xFF, 204)},
        {"fields after the sixth ignored", "A,8,,0,clRed,OEM_CHARSET,B,99", std::nullopt, plain,
         Want("A", 8, "", 0, 0xFF, 255)},
    };
    for (const Case& c : cases) {
        FontSpec f = c.start;
        ParseFontText(c.description, &f, c.base ? &*c.base : nullptr);
        EXPECT_EQ(f, c.expected) << c.name << ": \"" << c.description << "\"";
    }
}

TEST(FontText, NoTargetIsLeftAlone)
{
    ParseFontText("Arial,10", nullptr, &kBase);
}

TEST(FontText, NameTables)
{
    EXPECT_EQ(ColorFromName("clMoneyGreen"), 0xC0DCC0u);
    EXPECT_EQ(ColorFromName("CLSKYBLUE"), 0xF0CAA6u);
    EXPECT_EQ(ColorFromName("clMenuBar"), 0xFF00001Eu);
    EXPECT_EQ(ColorFromName("clScrollBar"), 0xFF000000u);
    EXPECT_EQ(ColorFromName("clNavy "), std::nullopt);
    EXPECT_EQ(ColorFromName("Navy"), std::nullopt);
    EXPECT_EQ(CharsetFromName("EastEurope_Charset"), 238);
    EXPECT_EQ(CharsetFromName("MAC_CHARSET"), 77);
    EXPECT_EQ(CharsetFromName("GB2312"), std::nullopt);
}

}
