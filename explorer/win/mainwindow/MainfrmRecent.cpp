// The main window's recent-file list: set up at start, fed by every opened setup program,
// saved at close, cleared on request; its newest entry also opens on F11.
#include "core/Settings.h"
#include "win/settings/ConfigIni.h"
#include "win/mainwindow/Mainfrm.h"
#include "win/mainwindow/MainfrmIds.h"
#include "win/settings/RecentFiles.h"

namespace quillon {

void SettingsDeleter::operator()(TRecentFile* p) const { delete p; }

void TFrmMain::SetUpFileHistory()
{
    if (!FileHistory) return;
    TRecentFile& h = *FileHistory;
    h.SetIni(ConfigIni.get());
    h.SetIniSection("HistoryFile");
    h.SetMenuItem(HistoryMenu());
    h.SetMax(ConfigIni ? ConfigIni->ReadInteger(kConfigSection, "HistoryFileMax", kDefaultHistoryMax) : kDefaultHistoryMax);
    h.OnItemClick = [this](TRecentFile& sender, std::string FileName) { OpenRecentFile(sender, FileName); };
    // The clear-history item and its separator.
    h.SetKeep(2);
    h.SetShortCaption(false);
    if (ConfigIni) h.LoadFromIni();
}

void TFrmMain::AddToFileHistory(const std::string& path)
{
    if (FileHistory) FileHistory->Add(path);
}

void TFrmMain::SaveFileHistory()
{
    if (FileHistory) FileHistory->SaveToIni();
}

void TFrmMain::HistoryItemClick(int commandId)
{
    if (FileHistory) FileHistory->ItemClick(commandId);
}

void TFrmMain::MenuClearHistoryClick()
{
    if (FileHistory) FileHistory->Clear();
}

void TFrmMain::OpenRecentFile(TRecentFile&, const std::string& FileName) { OpenSetup(FileName); }

void TFrmMain::FormKeyUp(WORD& key, unsigned)
{
    // The short cut that the newest entry shows is only a label: the key works here, on release.
    if (key != VK_F11 || GetMenuItemCount(HistoryMenu()) <= 2) return;
    HistoryItemClick(static_cast<int>(GetMenuItemID(HistoryMenu(), 2)));
    key = 0;
}

}
