// The main window's settings: read from Config.ini at start-up, written back when it closes.
#include "core/Settings.h"
#include "win/base/WinText.h"
#include "win/settings/ConfigIni.h"
#include "win/mainwindow/Mainfrm.h"
#include "win/mainwindow/MainfrmIds.h"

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

FirstSettings TFrmMain::ReadFirstSettings() { return ReadStartSettings(*ConfigIni); }

void TFrmMain::PlaceWindow()
{
    RECT client;
    GetClientRect(Handle(), &client);
    const Placement p = ReadPlacement(*ConfigIni, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                      client.right, client.bottom);
    // The window is not shown yet: a maximised start is made by its first show.
    StartMaximized = p.maximised;
    if (p.maximised) return;
    SetWindowPos(Handle(), nullptr, p.left, p.top, p.width, p.height,
                 SWP_NOZORDER | SWP_NOACTIVATE | (p.resize ? 0 : SWP_NOSIZE));
}

void TFrmMain::ReadParamHistory()
{
    HistoryParamMax = ReadHistoryParamMax(*ConfigIni);
    ComboItems items(CBParamList);
    LoadParamHistory(*ConfigIni, HistoryParamMax, items);
}

int TFrmMain::ReadColumnWidth(int column, int defaultWidth)
{
    return StoredColumnWidth(*ConfigIni, column, defaultWidth);
}

void TFrmMain::SaveSettings()
{
    if (!ConfigIni) return;
    ClosingState s;
    s.isOnTop = ButtonPressed(ID_ONTOP);
    s.isOpenDestDir = OpenDestDir;
    s.logVisible = splitter.LowerVisible();
    s.logPanelHeight = StoredPercent(splitter.Percent(), splitter.HotSpotClosed());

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
        s.maximised = IsZoomed(Handle()) || (StartMaximized && !IsWindowVisible(Handle()));
    }
    s.left = r.left;
    s.top = r.top;
    s.width = r.right - r.left;
    s.height = r.bottom - r.top;
    for (int i = 0; i < 5; ++i)
        s.columnWidths[static_cast<size_t>(i)] = fileList_.ColumnWidth(i);

    const ComboItems items(CBParamList);
    WriteSettings(*ConfigIni, s, [this] { SaveFileHistory(); }, items, HistoryParamMax);
}

}
