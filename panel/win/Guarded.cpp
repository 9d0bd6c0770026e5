#include "win/Guarded.h"

#include "win/Controls.h"

void ShowUnexpectedError(HWND owner, const char* what) noexcept
{
    // No text is built here: that could need memory, which may be what ran out.
    MessageBoxA(IsWindow(owner) ? owner : nullptr, what && *what ? what : "Unexpected error",
                kFrmMainCaption, MB_OK | MB_ICONSTOP);
}
