/*
 * Turns a font description into a FontSpec, field by field, without reporting errors.
 * ParseFontText copies the base, has SplitFields cut the text into trimmed views and passes them
 * with their positions to ApplyField, which changes the matching part of the target. Colours and
 * character sets are first looked up by name in two constant tables and then read as integers.
 * What one field sets stays even when a later field stops the reading.
 */
#include "core/FontText.h"
#include "core/IntegerText.h"

#include <vector>

namespace quillon {

namespace {

struct NamedValue {
    const char* name;
    std::uint32_t value;
};

// Plain colours have blue in the highest of three bytes and red in the lowest: clMaroon, 0x000080,
// is red at half strength. System colours carry their index in the low byte, and index 25 has no
// name here.
const NamedValue kColors[] = {
    {"clBlack", 0x000000}, {"clMaroon", 0x000080}, {"clGreen", 0x008000},
    {"clOlive", 0x008080}, {"clNavy", 0x800000}, {"clPurple", 0x800080},
    {"clTeal", 0x808000}, {"clGray", 0x808080}, {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF}, {"clLime", 0x00FF00}, {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000}, {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF}, {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0}, {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
    {"clScrollBar", kSystemColor | 0}, {"clBackground", kSystemColor | 1},
    {"clActiveCaption", kSystemColor | 2}, {"clInactiveCaption", kSystemColor | 3},
    {"clMenu", kSystemColor | 4}, {"clWindow", kSystemColor | 5},
    {"clWindowFrame", kSystemColor | 6}, {"clMenuText", kSystemColor | 7},
    {"clWindowText", kSystemColor | 8}, {"clCaptionText", kSystemColor | 9},
    {"clActiveBorder", kSystemColor | 10}, {"clInactiveBorder", kSystemColor | 11},
    {"clAppWorkSpace", kSystemColor | 12}, {"clHighlight", kSystemColor | 13},
    {"clHighlightText", kSystemColor | 14}, {"clBtnFace", kSystemColor | 15},
    {"clBtnShadow", kSystemColor | 16}, {"clGrayText", kSystemColor | 17},
    {"clBtnText", kSystemColor | 18}, {"clInactiveCaptionText", kSystemColor | 19},
    {"clBtnHighlight", kSystemColor | 20}, {"cl3DDkShadow", kSystemColor | 21},
    {"cl3DLight", kSystemColor | 22}, {"clInfoText", kSystemColor | 23},
    {"clInfoBk", kSystemColor | 24}, {"clHotLight", kSystemColor | 26},
    {"clGradientActiveCaption", kSystemColor | 27},
    {"clGradientInactiveCaption", kSystemColor | 28},
    {"clMenuHighlight", kSystemColor | 29}, {"clMenuBar", kSystemColor | 30},
};

const NamedValue kCharsets[] = {
    {"ANSI_CHARSET", 0}, {"DEFAULT_CHARSET", 1}, {"SYMBOL_CHARSET", 2},
    {"MAC_CHARSET", 77}, {"SHIFTJIS_CHARSET", 128}, {"HANGEUL_CHARSET", 129},
    {"JOHAB_CHARSET", 130}, {"GB2312_CHARSET", 134}, {"CHINESEBIG5_CHARSET", 136},
    {"GREEK_CHARSET", 161}, {"TURKISH_CHARSET", 162}, {"HEBREW_CHARSET", 177},
    {"ARABIC_CHARSET", 178}, {"BALTIC_CHARSET", 186}, {"RUSSIAN_CHARSET", 204},
    {"THAI_CHARSET", 222}, {"EASTEUROPE_CHARSET", 238}, {"OEM_CHARSET", 255},
};

// Changes A to Z only, whatever the locale, so bytes above 127 compare exactly.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameAsciiText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

// Takes the table by reference so that its length comes from the type; the result points into that
// constant table, or is null when no name matches.
template <std::size_t N>
const NamedValue* FindName(const NamedValue (&table)[N], std::string_view name)
{
    for (const NamedValue& entry : table)
        if (SameAsciiText(entry.name, name)) return &entry;
    return nullptr;
}

// Bytes up to 32 are blanks here, so a DBCS trail byte is never taken for one.
std::string_view TrimBlanks(std::string_view s)
{
    // Where char is signed, bytes from 128 up would be negative and count as blanks without the
    // cast.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// A separator at the very end opens no further field; two adjacent ones give an empty field.
std::vector<std::string_view> SplitFields(std::string_view d)
{
    std::vector<std::string_view> fields;
    std::size_t p = 0;
    while (p < d.size()) {
        std::size_t end = d.find_first_of(",;", p);
        if (end == std::string_view::npos) end = d.size();
        // The views point into the description and are valid only as long as its bytes are; the
        // face is copied when applied.
        fields.push_back(TrimBlanks(d.substr(p, end - p)));
        p = end + 1;
    }
    return fields;
}

bool HasLetter(std::string_view field, char upper)
{
    for (char c : field)
        if (c == upper || c == AsciiLower(upper)) return true;
    return false;
}

// Returns false when the description must not be read any further.
bool ApplyField(FontSpec& f, std::size_t index, std::string_view field)
{
    switch (index) {
    case 0:
        if (!field.empty()) f.face = std::string(field);
        break;
    case 1:
        if (IntegerText n = ReadIntegerText(field); n.ok) f.size = n.value;
        break;
    case 2:
        // All four flags are set anew: "BI" gives bold and italic and clears underline and
        // strike-out. A description that ends before this field leaves them as they were.
        f.bold = HasLetter(field, 'B');
        f.italic = HasLetter(field, 'I');
        f.underline = HasLetter(field, 'U');
        f.strikeOut = HasLetter(field, 'S');
        break;
    case 3:
        if (IntegerText n = ReadIntegerText(field); n.ok && n.value >= 0 && n.value <= 2)
            f.pitch = n.value;
        break;
    case 4:
        if (field.empty()) break;
        if (std::optional<std::uint32_t> c = ColorFromName(field)) {
            f.color = *c;
        } else if (IntegerText n = ReadIntegerText(field); n.ok) {
            // The cast keeps the bits, so -16777208 becomes 0xFF000008, which is system colour 8.
            f.color = static_cast<std::uint32_t>(n.value);
        } else {
            // With "Arial,10,B,0,xyz,134" the face, size, style and pitch are applied, but the
            // character set 134 is not.
            return false;
        }
        break;
    case 5:
        if (std::optional<int> cs = CharsetFromName(field)) {
            f.charset = *cs;
        } else if (IntegerText n = ReadIntegerText(field); n.ok && n.value >= 0 && n.value <= 255) {
            f.charset = n.value;
        }
        break;
    default:
        break;
    }
    return true;
}

}

std::optional<std::uint32_t> ColorFromName(std::string_view name)
{
    if (const NamedValue* e = FindName(kColors, name)) return e->value;
    return std::nullopt;
}

std::optional<int> CharsetFromName(std::string_view name)
{
    if (const NamedValue* e = FindName(kCharsets, name)) return static_cast<int>(e->value);
    return std::nullopt;
}

void ParseFontText(std::string_view description, FontSpec* target, const FontSpec* base)
{
    if (!target) return;
    try {
        // The base goes in before the fields, so those that are skipped or missing show its
        // values; without a base the target's own values remain.
        if (base) *target = *base;
        std::vector<std::string_view> fields = SplitFields(description);
        // Fields past the sixth are not looked at; "Arial,10" touches face and size alone.
        for (std::size_t k = 0; k < fields.size() && k < 6; ++k)
            if (!ApplyField(*target, k, fields[k])) break;
    } catch (...) {
        // A description is never an error: whatever was applied stays.
    }
}

}
