#include <windows.h>
#include <ole2.h>

#include "win/FrmMain.h"
#include "win/Guarded.h"

namespace {

// The shell's folder browser wants COM on the window's thread.
class OleSession {
public:
    OleSession() : ok_(SUCCEEDED(OleInitialize(nullptr))) {}
    ~OleSession()
    {
        if (ok_) OleUninitialize();
    }
    OleSession(const OleSession&) = delete;
    OleSession& operator=(const OleSession&) = delete;

private:
    bool ok_;
};

}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    OleSession ole;
    FrmMain form;
    // A start-up that fails cannot go on: it is shown, and the program ends.
    bool created = false;
    Guarded(nullptr, [&] { created = form.Create(instance, show); });
    if (!created) return 1;
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) {
        if (!form.PreTranslate(m)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
    }
    return 0;
}
