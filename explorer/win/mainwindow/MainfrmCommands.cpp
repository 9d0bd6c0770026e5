// The main window's short commands: opening by the open dialog, by a drop, from the recent-file
// list or with F11; quitting; keeping the window on top; showing the log pane and the log menu;
// the Explorer entry; and the about box.
#include "core/Commands.h"
#include "core/Program.h"
#include "win/base/Files.h"
#include "win/dialogs/About.h"
#include "win/language/LangUnit.h"
#include "win/mainwindow/Mainfrm.h"
#include "win/mainwindow/MainfrmIds.h"
#include "win/settings/RecentFiles.h"
#include "win/shell/Shell.h"
#include "win/shell/ShellEntry.h"

#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>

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
        } catch (...) {
            ShowCurrentException(Handle());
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
        logPane_.SaveToFile(name);
    } catch (...) {
        ShowCurrentException(Handle());
    }
}

void TFrmMain::AddToFileHistory(const std::string& path)
{
    if (fileHistory_) fileHistory_->Add(path);
}

void TFrmMain::HistoryItemClick(int commandId)
{
    if (fileHistory_) fileHistory_->ItemClick(commandId);
}

void TFrmMain::OpenRecentFile(TRecentFile&, const std::string& FileName) { OpenSetup(FileName); }

void TFrmMain::FormKeyUp(WORD& key, unsigned)
{
    // The short cut that the newest entry shows is only a label: the key works here, on release.
    if (key != VK_F11 || GetMenuItemCount(HistoryMenu()) <= kFixedHistoryItems) return;
    HistoryItemClick(static_cast<int>(GetMenuItemID(HistoryMenu(), kFixedHistoryItems)));
    key = 0;
}

void TFrmMain::MenuClearHistoryClick()
{
    if (fileHistory_) fileHistory_->Clear();
}

void TFrmMain::tbExitClick() { Close(); }

void TFrmMain::tbOnTopClick() { MenuOnTopClick(); }

void TFrmMain::MenuOnTopClick()
{
    SetTopMost(Handle(), !MenuChecked(ID_ONTOP));
    SetMenuChecked(ID_ONTOP, !MenuChecked(ID_ONTOP));
    SetButtonPressed(ID_ONTOP, MenuChecked(ID_ONTOP));
}

void TFrmMain::tbLogClick() { MenuLogClick(); }

void TFrmMain::MenuLogClick()
{
    SetMenuChecked(ID_LOG, !MenuChecked(ID_LOG));
    splitter_.SetLowerVisible(MenuChecked(ID_LOG));
    SetButtonPressed(ID_LOG, MenuChecked(ID_LOG));
}

void TFrmMain::RCopyClick() { logPane_.CopySelection(); }

void TFrmMain::RSelectAllClick() { logPane_.SelectAll(); }

void TFrmMain::RCleanLogClick() { logPane_.Clear(); }

void TFrmMain::MenuRightKeyClick()
{
    SetMenuChecked(ID_RIGHTKEY, ToggleShellMenuCommand(RunningShellMenuCommand(), MenuChecked(ID_RIGHTKEY)));
}

void TFrmMain::HandTextsToAboutBox()
{
    AboutBoxTexts t = CurrentAboutBoxTexts();
    t.versionLabel = LangText(TextId::AboutVersionLabel);
    t.authorLabel = LangText(TextId::AboutAuthorLabel);
    t.copyright = LangText(TextId::AboutCopyright);
    t.authorName = LangText(TextId::AboutAuthorName);
    t.caption = LangText(TextId::AboutCaption);
    t.closeCaption = LangText(TextId::OkButton);
    SetAboutBoxTexts(t);
}

void TFrmMain::tbAboutClick()
{
    HICON icon = reinterpret_cast<HICON>(GetClassLongPtrA(Handle(), GCLP_HICON));
    TAbout box(Handle(), icon, kAppTitle, kAppVersion);
    FontSpec font = box.FontOf();
    ApplyLanguageFont(font, TextId::WindowFont);
    box.SetFont(font);
    box.AddTranslatorLabel(LangText(TextId::TranslatorLabel) + LangText(TextId::TranslatorName));
    box.ShowModal();
}

}
