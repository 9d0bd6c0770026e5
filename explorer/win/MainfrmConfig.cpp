// The main window's settings-file object: created at start-up, freed when the window closes.
#include "win/ConfigIni.h"
#include "win/Mainfrm.h"

namespace quillon {

void SettingsDeleter::operator()(TIniFile* p) const { delete p; }

void TFrmMain::CreateSettingsObjects()
{
    ConfigIni.reset(new TIniFile(ProgramFolder + "Config" + ".ini"));
}

}
