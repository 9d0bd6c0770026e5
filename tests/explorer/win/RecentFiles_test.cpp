// The recent-file list on a real menu and settings file, and in a main window made in this
// process with the stand-in unpacker: the entries, F11, a chosen entry, clearing, saving.
#include "support/MainWindow.h"
#include "support/Standin.h"
#include "support/TestPaths.h"

#include "win/base/Files.h"
#include "win/settings/ConfigIni.h"
#include "win/language/LangUnit.h"
#include "win/mainwindow/Mainfrm.h"
#include "win/mainwindow/MainfrmIds.h"
#include "win/settings/RecentFiles.h"
#include "win/shell/Shell.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

using namespace quillon;
using testpaths::ReadFileBytes;
using testpaths::WriteFileBytes;

namespace {

// Returns the raw text, with doubled ampersands and the tab before F11, so tests compare what is
// stored and not what is drawn.
std::string ItemText(HMENU menu, int pos)
{
    char buf[1024] = {};
    GetMenuStringA(menu, static_cast<UINT>(pos), buf, sizeof buf, MF_BYPOSITION);
    return buf;
}

// A menu with the clear item and its separator, and a list on it as the main window sets it up.
struct ListOnMenu {
    // Declared before the list and so destroyed after it: the list removes its entries from this
    // menu when it goes and needs the menu to exist still.
    MenuHandle menu{CreatePopupMenu()};
    // Entries take their command numbers from this range, which is how a chosen command is traced
    // back to a file.
    TRecentFile list{nullptr, ID_HISTORY_FIRST, ID_HISTORY_LAST};
    ListOnMenu(int max = 10)
    {
        AppendMenuA(menu.get(), MF_STRING, ID_CLEARHISTORY, "Clear");
        AppendMenuA(menu.get(), MF_SEPARATOR, 0, nullptr);
        list.SetMenuItem(menu.get());
        // The first two items, the clear command and the separator, are not the list's to move or
        // remove. Entries therefore begin at position 2.
        list.SetKeep(2);
        list.SetMax(max);
        list.SetIniSection("HistoryFile");
    }
    int Count() const { return GetMenuItemCount(menu.get()); }
    // The entries' texts as the menu shows them, top first.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> t;
        for (int i = 2; i < Count(); ++i) t.push_back(ItemText(menu.get(), i));
        return t;
    }
    int IdAt(int pos) const { return static_cast<int>(GetMenuItemID(menu.get(), pos)); }
};

}

TEST(RecentFileMenu, EntriesShowTheirNamesAndTheNewestCarriesF11)
{
    ListOnMenu m;
    m.list.Add("C:\\Setups\\a.exe");
    m.list.Add("C:\\Tom & Jerry\\b.exe");
    EXPECT_EQ(m.Texts(), (std::vector<std::string>{"C:\\Tom && Jerry\\b.exe\tF11", "C:\\Setups\\a.exe"}))
        << "an ampersand shows as itself, not as an access key";
    // The hint keeps the plain file name, without the doubled ampersand and the F11 text, so this
    // and not the caption is what can be opened.
    EXPECT_EQ(m.list.HintAt(2), "C:\\Tom & Jerry\\b.exe");
    EXPECT_EQ(m.list.HintAt(0), "") << "fixed items carry no file name";
    EXPECT_EQ(m.IdAt(0), ID_CLEARHISTORY);
    EXPECT_TRUE(GetMenuState(m.menu.get(), 1, MF_BYPOSITION) & MF_SEPARATOR);
    for (int pos : {2, 3}) {
        EXPECT_GE(m.IdAt(pos), ID_HISTORY_FIRST);
        EXPECT_LE(m.IdAt(pos), ID_HISTORY_LAST);
    }
    EXPECT_NE(m.IdAt(2), m.IdAt(3));

    const int idOfA = m.IdAt(3);
    // Adding a name already in the list moves it up and makes no duplicate, and the F11 text
    // passes to it from the former first entry.
    m.list.Add("C:\\Setups\\a.exe");
    EXPECT_EQ(m.Texts(), (std::vector<std::string>{"C:\\Setups\\a.exe\tF11", "C:\\Tom && Jerry\\b.exe"}));
    EXPECT_EQ(m.IdAt(2), idOfA) << "the entry moved, it was not made anew";
}

TEST(RecentFileMenu, AFullListDropsItsOldestEntryAndKeepsTheFixedItems)
{
    ListOnMenu m(10);
    for (int i = 0; i < 11; ++i) m.list.Add("C:\\s\\" + std::to_string(i) + ".exe");
    // Two fixed items and ten entries; eleven names were added, so one had to go.
    ASSERT_EQ(m.Count(), 12);
    EXPECT_EQ(m.list.HintAt(2), "C:\\s\\10.exe");
    // The newest, 10.exe, is at position 2 and each older one a place lower, which puts 1.exe at
    // position 11.
    EXPECT_EQ(m.list.HintAt(11), "C:\\s\\1.exe") << "0.exe, the oldest, went";
    const auto texts = m.Texts();
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i].find('\t') != std::string::npos, i == 0) << "only the newest shows F11: " << texts[i];
    EXPECT_EQ(m.IdAt(0), ID_CLEARHISTORY);
    EXPECT_EQ(ItemText(m.menu.get(), 0), "Clear");
}

TEST(RecentFileMenu, ChoosingAnEntryMovesItUpBeforeTheEventAndClearKeepsTheFixedItems)
{
    ListOnMenu m;
    m.list.Add("C:\\a.exe");
    m.list.Add("C:\\b.exe");
    m.list.Add("C:\\c.exe");
    std::vector<std::string> chosen;
    // These checks run while the event is being raised, so they show that the list and its menu
    // are already up to date when the handler is told.
    m.list.OnItemClick = [&](TRecentFile& sender, std::string FileName) {
        EXPECT_EQ(&sender, &m.list);
        EXPECT_EQ(m.list.HintAt(2), FileName) << "already on top";
        EXPECT_EQ(ItemText(m.menu.get(), 2), FileName + "\tF11");
        chosen.push_back(FileName);
    };
    // With c at position 2 and b at 3, position 4 is the oldest entry, a.
    EXPECT_TRUE(m.list.ItemClick(m.IdAt(4)));
    EXPECT_EQ(chosen, std::vector<std::string>{"C:\\a.exe"});
    EXPECT_FALSE(m.list.ItemClick(ID_CLEARHISTORY)) << "a fixed item is no entry";
    // This number lies inside the range but belongs to no entry at the moment, so it must be
    // refused without raising the event.
    EXPECT_FALSE(m.list.ItemClick(ID_HISTORY_LAST));

    m.list.Clear();
    EXPECT_EQ(m.Count(), 2);
    // The list stays usable after clearing, and a lone entry gets the F11 text again.
    m.list.Add("C:\\d.exe");
    EXPECT_EQ(m.Texts(), std::vector<std::string>{"C:\\d.exe\tF11"});
}

TEST(RecentFileMenu, TheListTakesItsEntriesAlongWhenItGoes)
{
    MenuHandle menu(CreatePopupMenu());
    AppendMenuA(menu.get(), MF_STRING, ID_CLEARHISTORY, "Clear");
    AppendMenuA(menu.get(), MF_SEPARATOR, 0, nullptr);
    {
        // The inner scope ends the list's life while the menu lives on, so what the list leaves
        // behind can be counted.
        TRecentFile list(nullptr, ID_HISTORY_FIRST, ID_HISTORY_LAST);
        list.SetMenuItem(menu.get());
        list.SetKeep(2);
        list.Add("C:\\a.exe");
        ASSERT_EQ(GetMenuItemCount(menu.get()), 3);
    }
    EXPECT_EQ(GetMenuItemCount(menu.get()), 2);
}

TEST(RecentFileSettings, LoadSkipsMissingFilesAndSaveWritesTheListBack)
{
    testpaths::TempFolder folder("recent-ini");
    std::string ini = "[HistoryFile]\r\n";
    // Keys 0 to 10 are written but the file for key 3 is not created. Of keys 0 to 9, which the
    // maximum of ten allows, nine name existing files.
    for (int k = 0; k <= 10; ++k) {
        const std::string f = folder.File("setup" + std::to_string(k) + ".exe");
        if (k != 3) WriteFileBytes(f, "MZ");
        ini += std::to_string(k) + "=" + f + "\r\n";
    }
    WriteFileBytes(folder.File("Config.ini"), ini);
    TIniFile file(folder.File("Config.ini"));

    ListOnMenu m(10);
    m.list.SetIni(&file);
    m.list.LoadFromIni();
    ASSERT_EQ(m.Count(), 2 + 9) << "key 3 names a deleted file, key 10 lies past Max";
    std::vector<std::string> expected;
    // Key 0 is the top entry and the order of the keys is kept, so the gap at 3 simply closes up.
    for (int k = 0; k <= 9; ++k)
        if (k != 3) expected.push_back(folder.File("setup" + std::to_string(k) + ".exe"));
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(m.list.HintAt(static_cast<int>(i) + 2), expected[i]) << i;

    m.list.SaveToIni();
    // Saving numbers the entries afresh: the file read from key 4 is now under key 3, and the last
    // of the nine is under key 8.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(file.ReadString("HistoryFile", std::to_string(i), "?"), expected[i]) << i;
    // The question mark is the default handed in, so getting it back means the key does not exist.
    EXPECT_EQ(file.ReadString("HistoryFile", "9", "?"), "?") << "the old keys are gone";

    m.list.Clear();
    m.list.SaveToIni();
    // The file's bytes are searched directly, which would also find an empty section header that
    // reading a key could not show.
    EXPECT_EQ(ReadFileBytes(folder.File("Config.ini")).find("HistoryFile"), std::string::npos) << "no section left";
}

TEST(RecentFileNames, ShortFormAndItsCaption)
{
    testpaths::TempFolder folder("recent-short");
    // Long folder names with spaces make the short form differ from the path; the check for spaces
    // below needs a volume that keeps short names.
    const std::string deep = folder.path() + "\\A Long Folder Name\\Another Long One";
    CreateDirectoryA((folder.path() + "\\A Long Folder Name").c_str(), nullptr);
    CreateDirectoryA(deep.c_str(), nullptr);
    const std::string file = deep + "\\my setup program.exe";
    WriteFileBytes(file, "MZ");

    const std::string shortForm = TRecentFile::ShortPathOf(file);
    EXPECT_EQ(shortForm, ShortPathName(file));
    EXPECT_EQ(shortForm.find(' '), std::string::npos) << shortForm;
    const std::string missing = folder.path() + "\\no such folder\\x.exe";
    // A path that does not exist cannot be shortened, and the result must then still be usable as
    // a name.
    EXPECT_EQ(TRecentFile::ShortPathOf(missing), missing) << "no short form: the path itself";

    ListOnMenu m;
    m.list.SetShortCaption(true);
    m.list.Add(file);
    // Two steps make the caption: the path is first turned into its short form, then folders in
    // the middle give way to dots. The hint still carries the full long name.
    EXPECT_EQ(ItemText(m.menu.get(), 2), TRecentFile::AbbreviatePath(shortForm) + "\tF11");
    EXPECT_NE(TRecentFile::AbbreviatePath(shortForm).find("\\..\\"), std::string::npos);
    EXPECT_EQ(m.list.HintAt(2), file);
}

namespace {

// A main window in a program folder with the stand-in as the unpacker and two setup programs
// in its recent-file list, b on top.
class WindowWithHistory : public MainWindowTest {
protected:
    WindowWithHistory() : MainWindowTest("recent-window") {}
    void SetUp() override
    {
        folder_.CopyIn(testpaths::ZPath(std::string(FIXTURES_DIR) + "/listing/e2e-listing.txt"), "listing.txt");
        standin::Install(folder_.path(), "file listing.txt\n");
        a_ = folder_.File("setup a.exe");
        b_ = folder_.File("setup b.exe");
        // The files only have to exist, because loading the list drops names without a file.
        WriteFileBytes(a_, "MZ");
        WriteFileBytes(b_, "MZ");
    }
    void Start(const std::string& extraConfig = "")
    {
        // The extra text is placed inside the Config section, so it must be whole lines ending in
        // CR LF. The file is written before the window starts, since the list is read from it
        // then.
        WriteFileBytes(folder_.File("Config.ini"), "[Config]\r\n" + extraConfig + "[HistoryFile]\r\n0=" + b_ + "\r\n1=" + a_ + "\r\n");
        MainWindowTest::Start();
    }
    // F11 released on the list, as the message loop sees it; true when the window took the key.
    bool ReleaseF11(bool shift = false)
    {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(keys);
        // In a key-up message the two top bits are set, meaning the key was down before and is now
        // being released; the low part is a repeat count of one.
        MSG m{frm_->ListView(), WM_KEYUP, VK_F11, 0xC0000001, GetTickCount(), {}};
        const bool taken = frm_->PreTranslateMessage(m);
        keys[VK_SHIFT] = 0;
        SetKeyboardState(keys);
        return taken;
    }
    std::string Recorded() { return ReadFileBytes(folder_.File("standin-record-all.txt")); }
    // One recorded command line stands for one start of the unpacker, so this tells how often a
    // file was really opened.
    int Runs() { return static_cast<int>(standin::RecordedCommandLines(folder_.path()).size()); }
    std::string Caption()
    {
        char buf[1024] = {};
        GetWindowTextA(frm_->Handle(), buf, sizeof buf);
        return buf;
    }
    std::vector<std::string> Entries()
    {
        std::vector<std::string> e;
        for (int i = 2; i < GetMenuItemCount(frm_->HistoryMenu()); ++i) e.push_back(ItemText(frm_->HistoryMenu(), i));
        return e;
    }

    std::string a_, b_;
};

}

TEST_F(WindowWithHistory, StoredEntriesFillTheOpenButtonsMenu)
{
    Start();
    EXPECT_EQ(Entries(), (std::vector<std::string>{b_ + "\tF11", a_}));
    EXPECT_EQ(ItemText(frm_->HistoryMenu(), 0), LangText(TextId::ClearHistoryItem));
}

TEST_F(WindowWithHistory, HistoryFileMaxLimitsWhatIsRead)
{
    // With a maximum of one, key 0 is read and the entry for a is left out although its file
    // exists.
    Start("HistoryFileMax=1\r\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{b_ + "\tF11"});
}

TEST_F(WindowWithHistory, F11OnReleaseOpensTheNewestEntryOnce)
{
    Start();
    EXPECT_TRUE(ReleaseF11(true)) << "Shift+F11 acts as F11, and the key goes no further";
    EXPECT_EQ(Runs(), 1);
    EXPECT_EQ(Caption(), "Tarrowind - " + b_);
    // The unpacker is given the short form of the path, so that is what has to be looked for in
    // its record.
    EXPECT_NE(Recorded().find(ShortPathName(b_)), std::string::npos);
    EXPECT_EQ(ListView_GetItemCount(frm_->ListView()), 300);
    // Opening the entry that is already on top changes neither the order nor the number of
    // entries.
    EXPECT_EQ(Entries(), (std::vector<std::string>{b_ + "\tF11", a_}));

    MSG down{frm_->ListView(), WM_KEYDOWN, VK_F11, 1, GetTickCount(), {}};
    // The press must not be taken, or one stroke could open the file twice, once on the way down
    // and once on release.
    EXPECT_FALSE(frm_->PreTranslateMessage(down)) << "pressing alone does nothing";
    EXPECT_EQ(Runs(), 1);
}

TEST_F(WindowWithHistory, AChosenEntryOpensAndMovesToTheTop)
{
    Start();
    // Position 3 is the second entry, after the clear item, the separator and b. Its number is
    // read from the menu and not assumed.
    const int idOfA = static_cast<int>(GetMenuItemID(frm_->HistoryMenu(), 3));
    SendMessageA(frm_->Handle(), WM_COMMAND, MAKEWPARAM(idOfA, 0), 0);
    EXPECT_EQ(Caption(), "Tarrowind - " + a_);
    EXPECT_EQ(Runs(), 1);
    EXPECT_EQ(Entries(), (std::vector<std::string>{a_ + "\tF11", b_}));
}

TEST_F(WindowWithHistory, ClearedListIgnoresF11AndLeavesNoSectionAtClose)
{
    Start();
    SendMessageA(frm_->Handle(), WM_COMMAND, MAKEWPARAM(ID_CLEARHISTORY, 0), 0);
    EXPECT_EQ(GetMenuItemCount(frm_->HistoryMenu()), 2);
    // Clearing changes the list in memory and on the menu; the settings file keeps the old section
    // until the window closes.
    EXPECT_NE(ReadFileBytes(folder_.File("Config.ini")).find("HistoryFile"), std::string::npos) << "not written yet";
    // With no entry to open, the key is not taken and nothing is started.
    EXPECT_FALSE(ReleaseF11()) << "F11 reaches the focused control";
    EXPECT_EQ(Runs(), 0);
    SendMessageA(frm_->Handle(), WM_CLOSE, 0, 0);
    ASSERT_EQ(frm_->Handle(), nullptr);
    EXPECT_EQ(ReadFileBytes(folder_.File("Config.ini")).find("HistoryFile"), std::string::npos);
}

TEST_F(WindowWithHistory, ClosingSavesTheListNewestFirst)
{
    Start();
    // Choosing a first makes the order to be saved differ from the order that was read; otherwise
    // an unchanged file would pass the checks below.
    const int idOfA = static_cast<int>(GetMenuItemID(frm_->HistoryMenu(), 3));
    SendMessageA(frm_->Handle(), WM_COMMAND, MAKEWPARAM(idOfA, 0), 0);
    SendMessageA(frm_->Handle(), WM_CLOSE, 0, 0);
    ASSERT_EQ(frm_->Handle(), nullptr);
    TIniFile file(folder_.File("Config.ini"));
    EXPECT_EQ(file.ReadString("HistoryFile", "0", ""), a_);
    EXPECT_EQ(file.ReadString("HistoryFile", "1", ""), b_);
    // Key 2 never existed, so the default comes back: the move must not have saved a third entry.
    EXPECT_EQ(file.ReadString("HistoryFile", "2", "none"), "none");
}
