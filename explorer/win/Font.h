// Window fonts made from the font descriptions of the language texts.
#pragma once
#include <windows.h>

namespace quillon {

struct FontSpec;

// Owns one GDI font; deleted with the object.
class Font {
public:
    Font() = default;
    explicit Font(HFONT h) : h_(h) {}
    Font(Font&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Font& operator=(Font&& o) noexcept;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    HFONT get() const { return h_; }
    explicit operator bool() const { return h_ != nullptr; }

private:
    HFONT h_ = nullptr;
};

// The LOGFONT of a description: height -MulDiv(size, pixelsPerInchY, 72).
LOGFONTA FontSpecToLogFont(const FontSpec& f, int pixelsPerInchY);

// The font for windows on the screen (its LOGPIXELSY); empty when the system refuses it.
Font MakeFont(const FontSpec& f);

// The colour a window paints the text in: system colours resolved through GetSysColor.
COLORREF FontColor(const FontSpec& f);

}
