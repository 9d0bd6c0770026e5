#include "win/dialogs/FrmExtract.h"

#include <commctrl.h>


#include "core/Extraction.h"
#include "core/FontText.h"
#include "win/base/AnsiText.h"
#include "win/base/Files.h"
#include "win/language/LangUnit.h"
#include "win/shell/Shell.h"
#include "win/base/WinBase.h"

namespace quillon {

namespace {

class FileSystemFolders : public FolderProbe {
public:
    bool FolderExists(const std::string& path) const override { return quillon::FolderExists(path); }
};

// The controls' places as designed, in pixels of the client area.
struct Place {
    int left, top, width, height;
};
constexpr Place kCbPath{16, 32, 281, 20};
constexpr int kCbPathItemHeight = 12;
constexpr Place kShellTree{16, 64, 281, 193};
constexpr Place kCmdOk{133, 289, 75, 25};
constexpr Place kCmdCancel{221, 289, 75, 25};
constexpr Place kCmdViewPath{224, 8, 73, 21};
constexpr Place kIsOpenDestDir{16, 264, 225, 17};
constexpr Place kLbPath{16, 16, 180, 12};

HWND CreateChild(HWND parent, const char* cls, DWORD style, const Place& at, int id)
{
    return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, at.left, at.top, at.width, at.height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

// An empty dialog template: the controls are made in pixels once the dialog exists.
struct EmptyDialogTemplate {
    DLGTEMPLATE dlg;
    WORD menu, windowClass, title;
};

}

int TFrmExtract::ShowModal(HWND owner, ExtractDialogData& data)
{
    alignas(4) EmptyDialogTemplate t{};
    t.dlg.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.dlg.dwExtendedStyle = WS_EX_DLGMODALFRAME;
    owner_ = owner;
    data_ = &data;
    const INT_PTR r = DialogBoxIndirectParamA(GetModuleHandleA(nullptr), &t.dlg, owner, DialogProc,
                                              reinterpret_cast<LPARAM>(this));
    data_ = nullptr;
    hwnd_ = nullptr;
    return r == kModalOk ? kModalOk : kModalCancel;
}

INT_PTR CALLBACK TFrmExtract::DialogProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_INITDIALOG) {
        auto self = reinterpret_cast<TFrmExtract*>(lp);
        SetWindowLongPtrA(w, DWLP_USER, lp);
        self->hwnd_ = w;
    }
    auto self = reinterpret_cast<TFrmExtract*>(GetWindowLongPtrA(w, DWLP_USER));
    if (!self) return FALSE;
    try {
        const INT_PTR r = self->HandleMessage(msg, wp, lp);
        if (msg == WM_NCDESTROY) self->hwnd_ = nullptr;
        return r;
    } catch (...) {
        ShowCurrentException(w);
    }
    return FALSE;
}

INT_PTR TFrmExtract::HandleMessage(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG:
        CreateControls();
        FormCreate();
        // Filled by the caller after creation, as the extraction does.
        SendMessageA(IsOpenDestDir, BM_SETCHECK, data_->openDestDir ? BST_CHECKED : BST_UNCHECKED, 0);
        CbPath.SetItems(data_->destinations);
        CbPath.SetText(data_->destination);
        PlaceOverOwner();
        SetFocus(CbPath.Handle());
        return FALSE; // the focus is set
    case WM_COMMAND: {
        const int id = LOWORD(wp);
        const int code = HIWORD(wp);
        if (id == IDOK || id == IDCANCEL) {
            if (code == BN_CLICKED) TryClose(id == IDOK ? kModalOk : kModalCancel);
            return TRUE;
        }
        if (id == IDC_CMDVIEWPATH && code == BN_CLICKED) {
            CmdViewPathClick();
            return TRUE;
        }
        return FALSE;
    }
    case WM_NOTIFY: {
        LRESULT result = 0;
        if (RzShellTree.Notify(reinterpret_cast<const NMHDR*>(lp), result)) {
            SetWindowLongPtrA(hwnd_, DWLP_MSGRESULT, result);
            return TRUE;
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}

void TFrmExtract::CreateControls()
{
    // Creation order is the tab order; the label takes no focus and comes last.
    CbPath.Create(hwnd_, IDC_CBPATH, kCbPath.left, kCbPath.top, kCbPath.width, kCbPath.height, kCbPathItemHeight);
    RzShellTree.Create(hwnd_, IDC_SHELLTREE, kShellTree.left, kShellTree.top, kShellTree.width, kShellTree.height);
    RzShellTree.onChange = [this] { RzShellTreeChange(); };
    CmdOk = CreateChild(hwnd_, WC_BUTTONA, WS_TABSTOP | BS_DEFPUSHBUTTON, kCmdOk, IDOK);
    CmdCancel = CreateChild(hwnd_, WC_BUTTONA, WS_TABSTOP | BS_PUSHBUTTON, kCmdCancel, IDCANCEL);
    CmdViewPath = CreateChild(hwnd_, WC_BUTTONA, WS_TABSTOP | BS_PUSHBUTTON, kCmdViewPath, IDC_CMDVIEWPATH);
    IsOpenDestDir = CreateChild(hwnd_, WC_BUTTONA, WS_TABSTOP | BS_AUTOCHECKBOX, kIsOpenDestDir, IDC_ISOPENDESTDIR);
    LbPath = CreateChild(hwnd_, WC_STATICA, SS_LEFT | SS_NOPREFIX, kLbPath, IDC_LBPATH);
    // The dialog's caption is fixed, not a language text.
    SetWindowTextA(hwnd_, AnsiFromUtf8("\xE6\x8F\x90\xE5\x8F\x96").c_str()); // 提取
}

void TFrmExtract::FormCreate()
{
    FontSpec spec;
    ApplyLanguageFont(spec, TextId::WindowFont);
    font_ = MakeFont(spec);
    if (font_) {
        SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
        CbPath.SetFont(font_.get());
        for (HWND c : {RzShellTree.Handle(), CmdOk, CmdCancel, CmdViewPath, IsOpenDestDir, LbPath})
            SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    }
    SetWindowTextA(LbPath, LangText(TextId::DestinationLabel).c_str());
    SetWindowTextA(IsOpenDestDir, LangText(TextId::OpenDestinationBox).c_str());
    SetWindowTextA(CmdViewPath, LangText(TextId::ShowButton).c_str());
    SetWindowTextA(CmdOk, LangText(TextId::OkButton).c_str());
    SetWindowTextA(CmdCancel, LangText(TextId::CancelButton).c_str());
    // The box is still empty here: the tree does not start on the proposed destination.
    RzShellTree.SetSelectedFolderPath(CbPath.Text());
}

void TFrmExtract::PlaceOverOwner()
{
    RECT frame{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrA(hwnd_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(hwnd_, GWL_EXSTYLE)));
    const int w = frame.right - frame.left;
    const int h = frame.bottom - frame.top;
    RECT around{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (owner_) GetWindowRect(owner_, &around);
    int x = around.left + (around.right - around.left - w) / 2;
    int y = around.top + (around.bottom - around.top - h) / 2;
    // Keep the title bar reachable when the owner hangs over the screen's top or left edge.
    x = x < GetSystemMetrics(SM_XVIRTUALSCREEN) ? GetSystemMetrics(SM_XVIRTUALSCREEN) : x;
    y = y < GetSystemMetrics(SM_YVIRTUALSCREEN) ? GetSystemMetrics(SM_YVIRTUALSCREEN) : y;
    SetWindowPos(hwnd_, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame the system draws may differ from the computed one: fix the client size exactly.
    RECT client{};
    GetClientRect(hwnd_, &client);
    if (client.right != kClientWidth || client.bottom != kClientHeight)
        SetWindowPos(hwnd_, nullptr, 0, 0, w + kClientWidth - client.right, h + kClientHeight - client.bottom,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

void TFrmExtract::RzShellTreeChange()
{
    const std::string path = RzShellTree.SelectedFolderPath();
    if (path.empty()) return;
    CbPath.AutoComplete = false;
    CbPath.SetText(path);
    CbPath.AutoComplete = true;
}

void TFrmExtract::CmdViewPathClick()
{
    const std::optional<std::string> folder =
        NearestExistingFolder(CbPath.Text(), FileSystemFolders(), AnsiLeadBytes());
    if (!folder) return;
    RzShellTree.SetSelectedFolderPath(*folder);
    RedrawWindow(RzShellTree.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

bool TFrmExtract::FormCloseQuery(int modalResult)
{
    if (modalResult != kModalOk) return true;
    if (ValidDestPath(CbPath.Text(), AnsiLeadBytes())) return true;
    ShowMessageText(LangText(TextId::InvalidDestination), MB_ICONERROR);
    SendMessageA(hwnd_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(CbPath.Handle()), TRUE);
    return false;
}

void TFrmExtract::TryClose(int modalResult)
{
    if (!FormCloseQuery(modalResult)) return;
    if (modalResult == kModalOk) {
        data_->openDestDir = SendMessageA(IsOpenDestDir, BM_GETCHECK, 0, 0) == BST_CHECKED;
        data_->destination = CbPath.Text();
    }
    EndDialog(hwnd_, modalResult);
}

}
