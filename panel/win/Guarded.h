#pragma once
#include <windows.h>

#include <exception>

// Where Windows calls into the program (a window, subclass or dialog procedure, a drop target's
// method) no exception may unwind through the system: one that a handler lets out is shown as
// the program's unexpected error, and the call answers as it does when there is nothing to do.

// A message box over owner (none once it is gone) with the exception's text, or a general one.
void ShowUnexpectedError(HWND owner, const char* what) noexcept;

// Runs handler; true when it returned, false when it threw and the error was shown.
template <typename Handler>
bool Guarded(HWND owner, Handler&& handler) noexcept
{
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        ShowUnexpectedError(owner, e.what());
    } catch (...) {
        ShowUnexpectedError(owner, nullptr);
    }
    return false;
}
