#include "win/language/Font.h"
#include "core/FontText.h"

#include <cstring>

namespace quillon {

LOGFONTA FontSpecToLogFont(const FontSpec& f, int pixelsPerInchY)
{
    LOGFONTA lf{};
    lf.lfHeight = -MulDiv(f.size, pixelsPerInchY, 72);
    lf.lfWeight = f.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = f.italic;
    lf.lfUnderline = f.underline;
    lf.lfStrikeOut = f.strikeOut;
    lf.lfCharSet = static_cast<BYTE>(f.charset);
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    // The descriptions number pitches default, variable, fixed; GDI has fixed before variable.
    lf.lfPitchAndFamily = f.pitch == 1 ? VARIABLE_PITCH : f.pitch == 2 ? FIXED_PITCH
                                                                             : DEFAULT_PITCH;
    // Cut the face to the record's size without splitting a double-byte character.
    const char* face = f.face.c_str();
    const char* end = face;
    while (*end) {
        const char* next = CharNextA(end);
        if (next - face > LF_FACESIZE - 1) break;
        end = next;
    }
    std::memcpy(lf.lfFaceName, face, static_cast<std::size_t>(end - face));
    return lf;
}

Font MakeFont(const FontSpec& f)
{
    HDC screen = GetDC(nullptr);
    int ppi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    LOGFONTA lf = FontSpecToLogFont(f, ppi);
    return Font(CreateFontIndirectA(&lf));
}

COLORREF FontColor(const FontSpec& f)
{
    if (f.color & 0x80000000u) return GetSysColor(static_cast<int>(f.color & 0xFF));
    // clNone and clDefault are no colours of their own: paint them as window text.
    if (f.color & 0xFF000000u) return GetSysColor(COLOR_WINDOWTEXT);
    return f.color;
}

}
