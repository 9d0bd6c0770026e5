// Config.ini at work: what a window reads from it when it starts and what it leaves there when
// it closes, with the file in the program's own folder.
#include "support/Dialogs.h"
#include "support/MainWindow.h"
#include "support/Remote.h"
#include "support/TestPaths.h"

#include "win/language/LangUnit.h"
#include "win/mainwindow/Mainfrm.h"
#include "win/mainwindow/MainfrmIds.h"
#include "win/settings/RecentFiles.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

using namespace quillon;
using testpaths::ReadFileBytes;
using testpaths::WriteFileBytes;

namespace {

const char kMissing[] = "<missing>";

std::string Key(const std::string& file, const char* section, const std::string& key)
{
    char buf[2048] = {};
    GetPrivateProfileStringA(section, key.c_str(), kMissing, buf, sizeof buf, file.c_str());
    return buf;
}

std::vector<std::string> KeysOf(const std::string& file, const char* section)
{
    char buf[8192] = {};
    const DWORD n = GetPrivateProfileStringA(section, nullptr, "", buf, sizeof buf, file.c_str());
    std::vector<std::string> keys;
    for (DWORD i = 0; i < n; i += static_cast<DWORD>(keys.back().size()) + 1) keys.emplace_back(buf + i);
    return keys;
}

// Where a window of the designed size is centred: by its client size, halves rounded to zero.
POINT DesignedCentre()
{
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, FALSE, WS_EX_CONTROLPARENT);
    const int clientW = 650 - (frame.right - frame.left), clientH = 445 - (frame.bottom - frame.top);
    return {GetSystemMetrics(SM_CXSCREEN) / 2 - clientW / 2, GetSystemMetrics(SM_CYSCREEN) / 2 - clientH / 2};
}

RECT OuterRect(HWND w)
{
    RECT r{};
    GetWindowRect(w, &r);
    return r;
}

// Main windows made in this process, their program folder a temporary one holding Config.ini.
class SettingsWindow : public MainWindowTest {
protected:
    SettingsWindow() : MainWindowTest("settings") {}
    void SetUp() override { StartLanguage(); }

    // A fresh window on the file as it is now.
    void Start() { MakeWindow(); }
    void StartWith(const std::string& ini)
    {
        WriteFileBytes(ini_, ini);
        Start();
    }
    void Close()
    {
        SendMessageA(frm_->Handle(), WM_CLOSE, 0, 0);
        ASSERT_EQ(frm_->Handle(), nullptr) << "closed at once";
    }
    std::string Config(const std::string& key) { return Key(ini_, "Config", key); }

    int UpperHeight()
    {
        RECT r;
        GetClientRect(frm_->Panes().UpperLeft().Handle(), &r);
        return r.bottom;
    }
    int SplitterHeight()
    {
        RECT r;
        GetClientRect(frm_->Panes().Handle(), &r);
        return r.bottom;
    }
    bool LowerShown() { return (GetWindowLongA(frm_->Panes().LowerRight().Handle(), GWL_STYLE) & WS_VISIBLE) != 0; }
    bool TopMost() { return (GetWindowLongA(frm_->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }
    std::vector<std::string> ParamItems() { return dialogs::ComboItems(frm_->CBParamList()); }
    int ColumnWidth(int i) { return static_cast<int>(SendMessageA(frm_->ListView(), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0)); }

    const std::string ini_ = folder_.File("Config.ini");
};

}

TEST_F(SettingsWindow, PlacementFromTheFile)
{
    const POINT c = DesignedCentre();
    const int screenW = GetSystemMetrics(SM_CXSCREEN);
    struct Row {
        const char* name;
        std::string ini; // empty: no file
        int left, top, width, height;
    };
    const Row rows[] = {
        {"no file: designed size, centred", "", c.x, c.y, 650, 445},
        {"stored place and size", "[Config]\r\nLeft=100\r\nTop=50\r\nWidth=700\r\nheight=500\r\n", 100, 50, 700, 500},
        {"Left=-800 Width=640: centred horizontally only",
         "[Config]\r\nLeft=-800\r\nTop=60\r\nWidth=640\r\nheight=480\r\n", c.x, 60, 640, 480},
        {"Left=-100 Width=640 stays", "[Config]\r\nLeft=-100\r\nTop=60\r\nWidth=640\r\nheight=480\r\n", -100, 60, 640, 480},
        {"Left at the screen width - 10: centred",
         "[Config]\r\nLeft=" + std::to_string(screenW - 10) + "\r\nTop=60\r\nWidth=640\r\nheight=480\r\n", c.x, 60, 640, 480},
        {"Top=-600 height=480: centred vertically only",
         "[Config]\r\nLeft=70\r\nTop=-600\r\nWidth=640\r\nheight=480\r\n", 70, c.y, 640, 480},
        {"no Width and height but Left: 540 by 415", "[Config]\r\nLeft=30\r\nTop=40\r\n", 30, 40, 540, 415},
        {"a file without any placement: centred at 540 by 415", "[Config]\r\nIsOnTop=0\r\n", c.x, c.y, 540, 415},
        {"invalid numbers give the defaults", "[Config]\r\nLeft=abc\r\nTop=12\r\nWidth=x\r\nheight=0x1F4\r\n", c.x, 12, 540, 500},
    };
    for (const Row& r : rows) {
        DeleteFileA(ini_.c_str());
        if (!r.ini.empty()) WriteFileBytes(ini_, r.ini);
        Start();
        const RECT w = OuterRect(frm_->Handle());
        EXPECT_EQ(w.left, r.left) << r.name;
        EXPECT_EQ(w.top, r.top) << r.name;
        EXPECT_EQ(w.right - w.left, r.width) << r.name;
        EXPECT_EQ(w.bottom - w.top, r.height) << r.name;
        EXPECT_FALSE(frm_->StartMaximized()) << r.name;
    }
}

TEST_F(SettingsWindow, MaximisedStartAndClose)
{
    const std::string before = "[Config]\r\nWindowState=1\r\nLeft=5\r\nTop=6\r\nWidth=600\r\nheight=450\r\n";
    StartWith(before);
    ASSERT_TRUE(frm_->StartMaximized());
    frm_->Show(SW_SHOWNORMAL);
    EXPECT_TRUE(IsZoomed(frm_->Handle()));
    Close();
    EXPECT_EQ(Config("WindowState"), "1");
    EXPECT_EQ(Config("Left"), "5") << "the place before maximising is kept";
    EXPECT_EQ(Config("Top"), "6");
    EXPECT_EQ(Config("Width"), "600");
    EXPECT_EQ(Config("height"), "450");

    // A maximised window closed before it was ever shown stays maximised too.
    Start();
    ASSERT_TRUE(frm_->StartMaximized());
    Close();
    EXPECT_EQ(Config("WindowState"), "1");
    EXPECT_EQ(Config("Left"), "5");
}

TEST_F(SettingsWindow, SplitterLogAndOnTopFromTheFile)
{
    StartWith("[Config]\r\nLogPanelHeight=50\r\n");
    SetWindowPos(frm_->Handle(), nullptr, 0, 0, 650, 600, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(frm_->Panes().Percent(), 50);
    EXPECT_FALSE(frm_->Panes().HotSpotClosed());
    EXPECT_EQ(UpperHeight(), (SplitterHeight() - 7) / 2) << "50: the upper pane takes half";

    StartWith("[Config]\r\nLogPanelHeight=99\r\n");
    SetWindowPos(frm_->Handle(), nullptr, 0, 0, 650, 600, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(frm_->Panes().HotSpotClosed()) << "99: closed at the hot spot";
    EXPECT_FALSE(LowerShown());
    EXPECT_EQ(UpperHeight(), SplitterHeight() - 7);
    EXPECT_TRUE(frm_->Panes().LowerVisible()) << "the log pane itself is not hidden";
    frm_->Panes().HotSpotRestore();
    EXPECT_EQ(frm_->Panes().Percent(), 65);
    EXPECT_EQ(UpperHeight(), (SplitterHeight() - 7) * 65 / 100) << "reopened at 65 per cent";

    StartWith("[Config]\r\nLogVisible=0\r\nIsOnTop=2\r\nIsOpenDestDir=1\r\nLogMaxLine=0x10\r\n");
    EXPECT_FALSE(frm_->Panes().LowerVisible());
    EXPECT_FALSE(LowerShown());
    EXPECT_FALSE(frm_->MenuLogChecked());
    EXPECT_FALSE(frm_->ButtonPressed(ID_LOG));
    EXPECT_TRUE(frm_->ButtonPressed(ID_ONTOP)) << "IsOnTop=2 is true";
    EXPECT_TRUE(frm_->MenuChecked(ID_ONTOP));
    EXPECT_TRUE(TopMost());
    EXPECT_TRUE(frm_->OpenDestDir());
    EXPECT_EQ(frm_->LogMaxLine(), 16);

    StartWith("[Config]\r\nIsOnTop=yes\r\nLogVisible=yes\r\nLogMaxLine=many\r\n");
    EXPECT_FALSE(frm_->ButtonPressed(ID_ONTOP)) << "IsOnTop=yes is no number: false";
    EXPECT_FALSE(TopMost());
    EXPECT_TRUE(frm_->MenuLogChecked()) << "LogVisible=yes: default true";
    EXPECT_EQ(frm_->LogMaxLine(), 1000);
}

TEST_F(SettingsWindow, ParamHistoryAndColumnWidthsFromTheFile)
{
    StartWith("[Config]\r\nHistoryParamMax=4\r\nColumn0Width=200\r\nColumn2Width=wide\r\ncolumn4width=0x40\r\n"
              "[HistoryParam]\r\n0=-a\r\n1=\r\n2=-A\r\n3=-b\r\n4=-c\r\n");
    EXPECT_EQ(frm_->HistoryParamMax(), 4);
    EXPECT_EQ(ParamItems(), (std::vector<std::string>{"", "-a", "-b"})) << "keys 0 to 3; empty and -A (same as -a) skipped";
    const int widths[5] = {200, 60, 90, 110, 64};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ColumnWidth(i), widths[i]) << "column " << i;

    DeleteFileA(ini_.c_str());
    Start();
    EXPECT_EQ(frm_->HistoryParamMax(), 10);
    EXPECT_EQ(ParamItems(), std::vector<std::string>{""});
}

TEST_F(SettingsWindow, ClosingWritesTheWindowsState)
{
    StartWith("[Config]\r\nLogMaxLine=5\r\nHistoryParamMax=3\r\n[HistoryParam]\r\n0=old0\r\n7=old7\r\n");
    frm_->MenuOnTopClick();
    frm_->MenuLogClick();
    frm_->SetOpenDestDir(true);
    frm_->Panes().SetPercent(40);
    SetWindowPos(frm_->Handle(), nullptr, 33, 44, 700, 480, SWP_NOZORDER | SWP_NOACTIVATE);
    for (int i = 0; i < 5; ++i) SendMessageA(frm_->ListView(), LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i), 50 + i);
    for (const char* p : {"e5", "e4", "e3", "e2"})
        SendMessageA(frm_->CBParamList(), CB_INSERTSTRING, 1, reinterpret_cast<LPARAM>(p));
    ASSERT_EQ(ParamItems(), (std::vector<std::string>{"", "e2", "e3", "e4", "e5", "old0"}));
    Close();

    EXPECT_EQ(Config("IsOnTop"), "1");
    EXPECT_EQ(Config("IsOpenDestDir"), "1");
    EXPECT_EQ(Config("LogVisible"), "0");
    EXPECT_EQ(Config("LogPanelHeight"), "40");
    EXPECT_EQ(Config("WindowState"), "0");
    EXPECT_EQ(Config("Left"), "33");
    EXPECT_EQ(Config("Top"), "44");
    EXPECT_EQ(Config("Width"), "700");
    EXPECT_EQ(Config("height"), "480");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Config("Column" + std::to_string(i) + "Width"), std::to_string(50 + i));
    EXPECT_EQ(KeysOf(ini_, "HistoryParam"), (std::vector<std::string>{"0", "1", "2"})) << "HistoryParamMax=3; old keys gone";
    EXPECT_EQ(Key(ini_, "HistoryParam", "0"), "e2");
    EXPECT_EQ(Key(ini_, "HistoryParam", "2"), "e4");
    EXPECT_EQ(Config("LogMaxLine"), "5") << "never written: kept";
    EXPECT_EQ(Config("HistoryParamMax"), "3");
    for (const char* never : {"HistoryFileMax", "HistoryDirMax"}) EXPECT_EQ(Config(never), kMissing) << never;

    // What was written comes back.
    Start();
    EXPECT_TRUE(frm_->ButtonPressed(ID_ONTOP));
    EXPECT_FALSE(frm_->MenuLogChecked());
    EXPECT_EQ(frm_->Panes().Percent(), 40);
    const RECT w = OuterRect(frm_->Handle());
    EXPECT_EQ(w.left, 33);
    EXPECT_EQ(w.right - w.left, 700);
    EXPECT_EQ(ParamItems(), (std::vector<std::string>{"", "e2", "e3", "e4"}));
}

TEST_F(SettingsWindow, ParameterTextsComeBackAsTypedAndPasswordsStayOutOfTheFile)
{
    StartWith("[Config]\r\n");
    const char* typed[] = {"-b -psecret", "\"-x\" \"-y\"", "'-e'", " -b ", "-p", "-Pother -y", "-q"};
    for (const char* p : typed) SendMessageA(frm_->CBParamList(), CB_INSERTSTRING, 1, reinterpret_cast<LPARAM>(p));
    Close();

    EXPECT_EQ(KeysOf(ini_, "HistoryParam"), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(Key(ini_, "HistoryParam", "0"), "-q");
    EXPECT_EQ(Key(ini_, "HistoryParam", "1"), "-p") << "a lone -p holds no password";
    EXPECT_EQ(Key(ini_, "HistoryParam", "2"), " -b ");
    EXPECT_EQ(Key(ini_, "HistoryParam", "3"), "'-e'");
    EXPECT_EQ(Key(ini_, "HistoryParam", "4"), "\"-x\" \"-y\"");
    const std::string bytes = ReadFileBytes(ini_);
    EXPECT_EQ(bytes.find("secret"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("other"), std::string::npos) << bytes;

    Start();
    EXPECT_EQ(ParamItems(), (std::vector<std::string>{"", "-q", "-p", " -b ", "'-e'", "\"-x\" \"-y\""}));
}

// Hand-edited maxima up to the largest 32-bit integer: the window reads what the file holds,
// in key order, and writes it back.
TEST_F(SettingsWindow, TheLargestMaximaReadTheStoredKeys)
{
    const std::string a = folder_.File("a.exe"), b = folder_.File("b.exe");
    WriteFileBytes(a, "MZ");
    WriteFileBytes(b, "MZ");
    StartWith("[Config]\r\nHistoryParamMax=2147483647\r\nHistoryFileMax=2147483647\r\n"
              "[HistoryParam]\r\n0=-a\r\n2147483646=-z\r\n2147483647=-beyond\r\n1=-b\r\n"
              "[HistoryFile]\r\n1=" + a + "\r\n0=" + b + "\r\n");
    EXPECT_EQ(frm_->HistoryParamMax(), 2147483647);
    EXPECT_EQ(ParamItems(), (std::vector<std::string>{"", "-a", "-b", "-z"}));
    ASSERT_EQ(GetMenuItemCount(frm_->HistoryMenu()), 4);
    EXPECT_EQ(frm_->FileHistory()->HintAt(2), b);
    EXPECT_EQ(frm_->FileHistory()->HintAt(3), a);
    frm_->FileHistory()->Add(folder_.File("c.exe"));
    EXPECT_EQ(GetMenuItemCount(frm_->HistoryMenu()), 5) << "adding keeps the older entries";
    Close();
    EXPECT_EQ(KeysOf(ini_, "HistoryParam"), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(Key(ini_, "HistoryParam", "2"), "-z");
    EXPECT_EQ(KeysOf(ini_, "HistoryFile"), (std::vector<std::string>{"0", "1", "2"}));
}

TEST_F(SettingsWindow, AMinimisedWindowStoresThePlaceItReturnsTo)
{
    DeleteFileA(ini_.c_str());
    Start();
    SetWindowPos(frm_->Handle(), nullptr, 33, 44, 700, 480, SWP_NOZORDER | SWP_NOACTIVATE);
    frm_->Show(SW_SHOWNORMAL);
    ShowWindow(frm_->Handle(), SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(frm_->Handle()));
    Close();
    EXPECT_EQ(Config("WindowState"), "0");
    EXPECT_EQ(Config("Left"), "33");
    EXPECT_EQ(Config("Top"), "44");
    EXPECT_EQ(Config("Width"), "700");
    EXPECT_EQ(Config("height"), "480");

    Start();
    frm_->Show(SW_SHOWMAXIMIZED);
    ShowWindow(frm_->Handle(), SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(frm_->Handle()));
    Close();
    EXPECT_EQ(Config("WindowState"), "1") << "minimised from maximised";
    EXPECT_EQ(Config("Left"), "33");
}

TEST_F(SettingsWindow, ClosingWithTheLogClosedAtTheHotSpotStores99)
{
    DeleteFileA(ini_.c_str());
    Start();
    frm_->Panes().SetPercent(30);
    frm_->Panes().HotSpotCollapse();
    Close();
    EXPECT_EQ(Config("LogPanelHeight"), "99");
    EXPECT_EQ(Config("LogVisible"), "1");
    EXPECT_EQ(KeysOf(ini_, "HistoryParam"), std::vector<std::string>{}) << "item 0, the empty text, is never written";
}

TEST_F(SettingsWindow, ExitButtonClosesAndSaves)
{
    DeleteFileA(ini_.c_str());
    Start();
    SendMessageA(frm_->Handle(), WM_COMMAND, MAKEWPARAM(ID_EXIT, BN_CLICKED), reinterpret_cast<LPARAM>(frm_->ToolBar()));
    // The exit button's handler is still running when it asks to close: the close follows it.
    EXPECT_TRUE(frm_->ClosePending());
    frm_->PerformPendingClose();
    EXPECT_EQ(frm_->Handle(), nullptr);
    EXPECT_EQ(Config("WindowState"), "0") << "FormClose saved the settings";
}

// The real program: placement and the file after a normal close, and a file it cannot write.
TEST(SettingsProgram, StartsFromTheFileAndWritesItBackOnClose)
{
    testpaths::ProgramFolder folder("settings-prog");
    const std::string ini = folder.File("Config.ini");
    WriteFileBytes(ini, "[Config]\r\nLeft=-800\r\nTop=70\r\nWidth=640\r\nheight=480\r\nLogPanelHeight=99\r\n"
                   "LogVisible=1\r\nColumn1Width=75\r\n[HistoryParam]\r\n0=-x\r\n");
    remote::Program p(folder.Exe(), "", "TFrmMain");
    ASSERT_NE(p.Window(), nullptr);
    const POINT c = DesignedCentre();
    const RECT w = OuterRect(p.Window());
    EXPECT_EQ(w.left, c.x);
    EXPECT_EQ(w.top, 70);
    EXPECT_EQ(w.right - w.left, 640);
    EXPECT_EQ(w.bottom - w.top, 480);
    bool logShown = false;
    for (HWND e : remote::FindDescendants(p.Window(), "Edit"))
        if ((GetWindowLongA(e, GWL_STYLE) & ES_MULTILINE) && IsWindowVisible(e)) logShown = true;
    EXPECT_FALSE(logShown) << "closed at the hot spot";
    const auto lists = remote::FindDescendants(p.Window(), WC_LISTVIEWA);
    ASSERT_EQ(lists.size(), 1u);
    const auto cols = remote::ListColumns(p.Process(), lists[0]);
    ASSERT_EQ(cols.size(), 5u);
    EXPECT_EQ(cols[1].width, 75);
    EXPECT_EQ(cols[0].width, 120);

    ASSERT_TRUE(p.CloseAndWait(5000));
    EXPECT_EQ(p.ExitCode(), 0u);
    EXPECT_EQ(Key(ini, "Config", "Left"), std::to_string(c.x));
    EXPECT_EQ(Key(ini, "Config", "Top"), "70");
    EXPECT_EQ(Key(ini, "Config", "LogPanelHeight"), "99");
    EXPECT_EQ(Key(ini, "Config", "Column1Width"), "75");
    EXPECT_EQ(Key(ini, "HistoryParam", "0"), "-x");
}

TEST(SettingsProgram, AFileThatCannotBeWrittenIsLeftAloneWithoutAMessage)
{
    testpaths::ProgramFolder folder("settings-ro");
    const std::string ini = folder.File("Config.ini");
    const std::string before = "[Config]\r\nLeft=100\r\nTop=100\r\n";
    WriteFileBytes(ini, before);
    // Held open by another program that lets nobody write to it.
    HANDLE lock = CreateFileA(ini.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    {
        remote::Program p(folder.Exe(), "", "TFrmMain");
        ASSERT_NE(p.Window(), nullptr);
        SetWindowPos(p.Window(), nullptr, 300, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_TRUE(p.CloseAndWait(5000)) << "closes normally, no message box waits";
        EXPECT_EQ(p.ExitCode(), 0u);
    }
    CloseHandle(lock);
    EXPECT_EQ(ReadFileBytes(ini), before);
}
