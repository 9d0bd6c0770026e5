// The main window's commands that open setup programs by dialog or by drop, and save the log.
#include "core/Commands.h"
#include "win/base/Files.h"
#include "win/language/LangUnit.h"
#include "win/mainwindow/Mainfrm.h"
#include "win/shell/Shell.h"

#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <exception>

namespace quillon {

namespace {

using DropHandle = Owned<HDROP, DragFinish>;

// A file dialog's record over the window: the filter, and the name chosen into `name`.
OPENFILENAMEA FileDialogRecord(HWND owner, const std::string& filter, char (&name)[MAX_PATH])
{
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = name;
    ofn.nMaxFile = sizeof name;
    return ofn;
}

}

void TFrmMain::tbOpenClick()
{
    const std::string title = LangText(TextId::OpenDialogTitle);
    const std::string filter = DialogFilter(LangText(TextId::OpenDialogFilter), AnsiLeadBytes());
    char name[MAX_PATH] = {};
    OPENFILENAMEA ofn = FileDialogRecord(Handle(), filter, name);
    ofn.lpstrTitle = title.c_str();
    ofn.Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
    if (!GetOpenFileNameA(&ofn)) return;
    const std::string full = FullPathName(name);
    OpenSetup(full.empty() ? name : full);
}

void TFrmMain::WMDropFiles(HDROP drop)
{
    const DropHandle files(drop);
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // Asked for its length first, each name arrives whole, however long.
        const UINT length = DragQueryFileA(drop, i, nullptr, 0);
        std::string name(static_cast<size_t>(length) + 1, '\0');
        const UINT copied = DragQueryFileA(drop, i, name.data(), length + 1);
        name.resize(std::min<size_t>(copied, strnlen(name.c_str(), name.size())));
        try {
            OpenSetup(name);
        } catch (const std::exception& e) {
            ShowExceptionMessage(Handle(), e.what());
        } catch (...) {
            ShowExceptionMessage(Handle(), "Unexpected error");
        }
    }
}

void TFrmMain::RLogSaveAsClick()
{
    const std::string filter = DialogFilter(LangText(TextId::LogFileFilter), AnsiLeadBytes());
    char name[MAX_PATH] = {};
    OPENFILENAMEA ofn = FileDialogRecord(Handle(), filter, name);
    ofn.lpstrDefExt = "log";
    // The save dialog's usual options: no question before an existing file is replaced.
    ofn.Flags = OFN_HIDEREADONLY | OFN_ENABLESIZING;
    if (!GetSaveFileNameA(&ofn)) return;
    try {
        logPane.SaveToFile(name);
    } catch (const std::exception& e) {
        ShowExceptionMessage(Handle(), e.what());
    }
}

}
