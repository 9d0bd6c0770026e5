// The destination dialog of an extraction: a folder typed, picked from the history or chosen in
// the shell folder tree, and whether it is opened when the extraction is done.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "win/dialogs/AutoCombo.h"
#include "win/language/Font.h"
#include "win/dialogs/ShellTree.h"

namespace quillon {

enum FrmExtractId : int {
    IDC_CBPATH = 1001,
    IDC_SHELLTREE = 1002,
    IDC_CMDVIEWPATH = 1003,
    IDC_ISOPENDESTDIR = 1004,
    IDC_LBPATH = 1005,
    // CmdOk and CmdCancel are IDOK and IDCANCEL, so that Enter and Esc reach them.
};

// What the caller puts into the dialog and, after OK, takes back.
struct ExtractDialogData {
    bool openDestDir = false;              // IsOpenDestDir ticked
    std::vector<std::string> destinations; // list of CbPath
    std::string destination;               // text of CbPath
};

class TFrmExtract {
public:
    static constexpr int kClientWidth = 313;
    static constexpr int kClientHeight = 326;
    static constexpr int kModalOk = 1;
    static constexpr int kModalCancel = 2;

    TFrmExtract() = default;
    TFrmExtract(const TFrmExtract&) = delete;
    TFrmExtract& operator=(const TFrmExtract&) = delete;

    // Shows the dialog modally over owner. On kModalOk, data.openDestDir and data.destination
    // hold what the user confirmed; otherwise data is left as it was.
    int ShowModal(HWND owner, ExtractDialogData& data);

    HWND Handle() const { return hwnd_; }

    AutoCombo CbPath;
    ShellTree RzShellTree;
    HWND CmdOk = nullptr;
    HWND CmdCancel = nullptr;
    HWND CmdViewPath = nullptr;
    HWND IsOpenDestDir = nullptr;
    HWND LbPath = nullptr;

    void FormCreate();
    void RzShellTreeChange();
    void CmdViewPathClick();
    bool FormCloseQuery(int modalResult);

private:
    static INT_PTR CALLBACK DialogProc(HWND w, UINT msg, WPARAM wp, LPARAM lp);
    INT_PTR HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    void CreateControls();
    void PlaceOverOwner();
    void TryClose(int modalResult);

    HWND hwnd_ = nullptr;
    HWND owner_ = nullptr;
    ExtractDialogData* data_ = nullptr;
    Font font_;
};

}
