// Parts of the main window that other units provide. Each unit removes its stand-ins from here
// when it brings its own definitions.
#include "win/Mainfrm.h"

namespace quillon {

// Settings file and recent files: until they exist the window starts as with no Config.ini.
class TRecentFile {};
void SettingsDeleter::operator()(TRecentFile* p) const { delete p; }

FirstSettings TFrmMain::ReadFirstSettings() { return FirstSettings{}; }
void TFrmMain::PlaceWindow() { PlaceCentred(); }
void TFrmMain::SetUpFileHistory() {}
void TFrmMain::ReadParamHistory() {}
int TFrmMain::ReadColumnWidth(int, int defaultWidth) { return defaultWidth; }
void TFrmMain::SaveSettings() {}
void TFrmMain::HistoryItemClick(int) {}
void TFrmMain::MenuClearHistoryClick() {}

// Explorer entry.
bool IsShellMenuCommandSet(const std::string&) { return false; }
void TFrmMain::MenuRightKeyClick() {}

// About box.
void TFrmMain::HandTextsToAboutBox(const AboutTexts&) {}
void TFrmMain::tbAboutClick() {}

// Listing.
void TFrmMain::OpenSetup(const std::string&) {}
void TFrmMain::tbHelpClick() {}
void TFrmMain::tbCloseClick() {}
void TFrmMain::AttachSystemImageList() {}
void TFrmMain::PrepareExtraParams() {}
std::string TFrmMain::RunUnpacker(const std::string&, bool, const std::string&) { return {}; }

// Extraction.
void TFrmMain::tbUnpackClick() {}
void TFrmMain::ListViewChange() {}

// Commands that open setup programs and save the log.
void TFrmMain::tbOpenClick() {}
void TFrmMain::WMDropFiles(HDROP drop) { DragFinish(drop); }
void TFrmMain::RLogSaveAsClick() {}
void TFrmMain::FormKeyUp(WORD&, unsigned) {}

}
