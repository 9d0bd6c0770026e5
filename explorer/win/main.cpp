// quillon: the program block. The language is chosen before the window exists and released
// after it is gone.
#include "win/language/LangUnit.h"
#include "win/mainwindow/Mainfrm.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int show)
{
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    quillon::LanguageStartup(__argc, __argv);
    {
        // The program's own name is left out, so args[0] is the first real argument; without
        // arguments the range is empty.
        std::vector<std::string> args(__argv + (__argc > 0 ? 1 : 0), __argv + __argc);
        quillon::TFrmMain frm;
        if (frm.Create(args)) {
            if (!frm.ClosePending()) frm.Show(show);
            // A close that had to wait for a running handler is carried out at the top of a pass.
            // It can destroy the window, so the handle is tested again before GetMessageA would
            // wait for a message.
            while (frm.Handle()) {
                frm.PerformPendingClose();
                if (!frm.Handle()) break;
                MSG msg;
                if (GetMessageA(&msg, nullptr, 0, 0) <= 0) break;
                if (!frm.PreTranslateMessage(msg)) {
                    TranslateMessage(&msg);
                    DispatchMessageA(&msg);
                }
            }
        }
    }
    quillon::LanguageEnd();
    return 0;
}
