// Window fonts made from the font descriptions of the language texts.
#pragma once
#include <windows.h>

#include "win/base/WinBase.h"

namespace quillon {

struct FontSpec;

// Owns one GDI font; deleted with the object.
using Font = Owned<HFONT, FreeGdiObject>;

// The LOGFONT of a description: height -MulDiv(size, pixelsPerInchY, 72).
LOGFONTA FontSpecToLogFont(const FontSpec& f, int pixelsPerInchY);

// The font for windows on the screen (its LOGPIXELSY); empty when the system refuses it.
Font MakeFont(const FontSpec& f);

// The colour a window paints the text in: system colours resolved through GetSysColor.
COLORREF FontColor(const FontSpec& f);

}
