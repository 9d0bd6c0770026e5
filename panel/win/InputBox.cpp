#include "win/InputBox.h"

#include "win/Global.h"
#include "win/Guarded.h"
#include "win/InputBoxIds.h"

namespace {

struct Request {
    const std::string* prompt;
    const std::string* title;
    const std::string* defaultText;
    bool password;
    std::string answer;  // written only on OK
};

INT_PTR HandleInputBox(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: {
        auto* r = reinterpret_cast<Request*>(lp);
        SetWindowLongPtrA(dlg, DWLP_USER, lp);
        SetWindowTextA(dlg, r->title->c_str());
        SetDlgItemTextA(dlg, IDC_INPUTPROMPT, r->prompt->c_str());
        HWND edit = GetDlgItem(dlg, IDC_INPUTTEXT);
        if (r->password) SendMessageA(edit, EM_SETPASSWORDCHAR, '*', 0);
        SetWindowTextA(edit, r->defaultText->c_str());
        SendMessageA(edit, EM_SETSEL, 0, -1);
        SetFocus(edit);
        return FALSE;
    }
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) {
            auto* r = reinterpret_cast<Request*>(GetWindowLongPtrA(dlg, DWLP_USER));
            if (LOWORD(wp) == IDOK && r) r->answer = WindowText(GetDlgItem(dlg, IDC_INPUTTEXT));
            EndDialog(dlg, LOWORD(wp));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK InputBoxProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    INT_PTR result = FALSE;
    // An OK whose answer could not be read leaves the box open, to be pressed again.
    Guarded(dlg, [&] { result = HandleInputBox(dlg, msg, wp, lp); });
    return result;
}

}

std::string InputBox(HWND owner, const std::string& prompt, const std::string& title,
                     const std::string& defaultText, bool password)
{
    Request r{&prompt, &title, &defaultText, password, std::string()};
    const INT_PTR result =
        DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_INPUTBOX), owner,
                        InputBoxProc, reinterpret_cast<LPARAM>(&r));
    return result == IDOK ? r.answer : std::string();
}
