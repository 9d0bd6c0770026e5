// The main window's settings-file object and recent-file list: created at start-up, freed when
// the window closes.
#include "win/settings/ConfigIni.h"
#include "win/mainwindow/Mainfrm.h"
#include "win/mainwindow/MainfrmIds.h"
#include "win/settings/RecentFiles.h"

namespace quillon {

void SettingsDeleter::operator()(TIniFile* p) const { delete p; }

void TFrmMain::CreateSettingsObjects()
{
    ConfigIni.reset(new TIniFile(ProgramFolder + "Config" + ".ini"));
    FileHistory.reset(new TRecentFile(Handle(), ID_HISTORY_FIRST, ID_HISTORY_LAST));
}

}
