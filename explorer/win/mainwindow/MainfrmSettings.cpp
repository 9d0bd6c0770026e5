// The main window's settings: the settings-file object and the recent-file list made at
// start-up, the first settings, the window's place, the histories and the column widths read
// from Config.ini, and all of it written back when the window closes.
#include "core/Settings.h"
#include "win/base/WinText.h"
#include "win/language/LangUnit.h"
#include "win/settings/ConfigIni.h"
#include "win/mainwindow/Mainfrm.h"
#include "win/mainwindow/MainfrmIds.h"
#include "win/settings/RecentFiles.h"

namespace quillon {

namespace {

// The list of the extra-parameter box as the settings see it.
class ComboItems : public ParamList {
public:
    explicit ComboItems(HWND combo) : combo_(combo) {}
    int Count() const override { return static_cast<int>(SendMessageA(combo_, CB_GETCOUNT, 0, 0)); }
    std::string Item(int index) const override
    {
        return ComboEntry(combo_, index);
    }
    bool Holds(const std::string& text) const override
    {
        return SendMessageA(combo_, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str())) != CB_ERR;
    }
    void Append(const std::string& text) override
    {
        SendMessageA(combo_, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    }

private:
    HWND combo_;
};

}

void SettingsDeleter::operator()(TIniFile* p) const { delete p; }
void SettingsDeleter::operator()(TRecentFile* p) const { delete p; }

void TFrmMain::CreateSettingsObjects()
{
    configIni_.reset(new TIniFile(programFolder_ + "Config" + ".ini"));
    fileHistory_.reset(new TRecentFile(Handle(), ID_HISTORY_FIRST, ID_HISTORY_LAST));
}

void TFrmMain::ApplyFirstSettings()
{
    const FirstSettings first = ReadStartSettings(*configIni_);
    SetButtonPressed(ID_ONTOP, first.isOnTop);
    openDestDir_ = first.isOpenDestDir;
    splitter_.SetLowerVisible(first.logVisible);
    logMaxLine_ = first.logMaxLine;
    SetMenuChecked(ID_LOG, splitter_.LowerVisible());
    SetButtonPressed(ID_LOG, MenuChecked(ID_LOG));
    const SplitterStart start = SplitterFromStored(first.logPanelHeight);
    splitter_.SetPercent(start.percent);
    if (start.hotSpotClosed) splitter_.HotSpotCollapse();
}

void TFrmMain::PlaceWindow()
{
    RECT client;
    GetClientRect(Handle(), &client);
    const Placement p = ReadPlacement(*configIni_, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                      client.right, client.bottom);
    // The window is not shown yet: a maximised start is made by its first show.
    startMaximized_ = p.maximised;
    if (p.maximised) return;
    SetWindowPos(Handle(), nullptr, p.left, p.top, p.width, p.height,
                 SWP_NOZORDER | SWP_NOACTIVATE | (p.resize ? 0 : SWP_NOSIZE));
}

void TFrmMain::SetUpFileHistory()
{
    TRecentFile& h = *fileHistory_;
    h.SetIni(configIni_.get());
    h.SetIniSection("HistoryFile");
    h.SetMenuItem(HistoryMenu());
    h.SetMax(configIni_->ReadInteger(kConfigSection, "HistoryFileMax", kDefaultHistoryMax));
    h.OnItemClick = [this](TRecentFile& sender, std::string FileName) { OpenRecentFile(sender, FileName); };
    h.SetKeep(kFixedHistoryItems);
    h.SetShortCaption(false);
    h.LoadFromIni();
}

void TFrmMain::FillParamHistory()
{
    // Item 0 is the box's fixed empty entry.
    SendMessageA(cbParamList_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
    historyParamMax_ = ReadHistoryParamMax(*configIni_);
    ComboItems items(cbParamList_);
    LoadParamHistory(*configIni_, historyParamMax_, items);
}

void TFrmMain::CaptionColumns()
{
    for (int i = 0; i < FileList::kColumnCount; ++i) {
        const std::size_t c = static_cast<std::size_t>(i);
        ColumnCaptions[c] = LangText(kColumnTexts[c]);
        fileList_.SetColumn(i, ColumnCaptions[c], StoredColumnWidth(*configIni_, i, kDesignedColumnWidths[c]));
    }
}

void TFrmMain::SaveSettings()
{
    if (!configIni_) return;
    ClosingState s;
    s.isOnTop = ButtonPressed(ID_ONTOP);
    s.isOpenDestDir = openDestDir_;
    s.logVisible = splitter_.LowerVisible();
    s.logPanelHeight = StoredPercent(splitter_.Percent(), splitter_.HotSpotClosed());

    RECT r{};
    GetWindowRect(Handle(), &r);
    if (IsIconic(Handle())) {
        // A minimised window keeps the place it returns to; its rectangle there is in
        // work-area coordinates.
        WINDOWPLACEMENT wp{};
        wp.length = sizeof wp;
        GetWindowPlacement(Handle(), &wp);
        RECT work{};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        r = wp.rcNormalPosition;
        OffsetRect(&r, work.left, work.top);
        s.maximised = (wp.flags & WPF_RESTORETOMAXIMIZED) != 0;
    } else {
        // A window closed before its first show has not been maximised yet.
        s.maximised = IsZoomed(Handle()) || (startMaximized_ && !IsWindowVisible(Handle()));
    }
    s.left = r.left;
    s.top = r.top;
    s.width = r.right - r.left;
    s.height = r.bottom - r.top;
    for (int i = 0; i < 5; ++i)
        s.columnWidths[static_cast<size_t>(i)] = fileList_.ColumnWidth(i);

    const ComboItems items(cbParamList_);
    const auto saveFileHistory = [this] {
        if (fileHistory_) fileHistory_->SaveToIni();
    };
    WriteSettings(*configIni_, s, saveFileHistory, items, historyParamMax_);
}

}
