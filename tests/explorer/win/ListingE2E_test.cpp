#include <gtest/gtest.h>

#include "support/Dialogs.h"
#include "support/Remote.h"
#include "support/Standin.h"
#include "support/TestPaths.h"
#include "win/base/Files.h"
#include "win/base/AnsiText.h"
#include "win/language/LangUnit.h"
#include "win/mainwindow/MainfrmIds.h"
#include "win/shell/Shell.h"

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace quillon;

namespace {

// quillon.exe in a folder of its own with the stand-in as Innounp.exe and a setup program.
class Installed {
public:
    explicit Installed(const std::string& script) : folder_("listing-e2e")
    {
        folder_.CopyIn(testpaths::ZPath(std::string(FIXTURES_DIR) + "/listing/e2e-listing.txt"), "e2e-listing.txt");
        standin::Install(folder_.path(), script);
        // The blanks in the name are deliberate test data: the path has to survive quoting on the
        // program's command line and be shortened for the unpacker.
        setup_ = folder_.File("A Long Setup Name 1.0.exe");
        testpaths::WriteFileBytes(setup_, "MZ");
    }
    std::string Exe() const { return folder_.Exe(); }
    std::string Setup() const { return setup_; }
    std::string Unpacker() const { return folder_.File("Innounp.exe"); }
    std::string RecordedCommandLine() const { return standin::RecordedCommandLine(folder_.path()); }
    std::string File(const std::string& name) const { return folder_.File(name); }

private:
    testpaths::ProgramFolder folder_;
    std::string setup_;
};

// Takes the first list view below the window and gives null when there is none.
HWND listViewOf(HWND frm)
{
    const auto found = remote::FindDescendants(frm, WC_LISTVIEWA);
    return found.empty() ? nullptr : found.front();
}

struct RemoteRow {
    std::string texts[5];
    int image = 0;
    LPARAM data = 0;
};

// The list belongs to another process, and LVM_GETITEMA carries a pointer the system does not
// translate. The structure and its text buffer therefore lie in one block of that process's
// memory, the text right behind the LVITEMA.
RemoteRow readRow(HANDLE process, HWND lv, int index)
{
    RemoteRow row;
    constexpr size_t kText = 512;
    remote::Buffer buf(process, sizeof(LVITEMA) + kText);
    // An address in the other process: it may be passed on in pszText, but never read through
    // here.
    char* remoteText = static_cast<char*>(buf.Address()) + sizeof(LVITEMA);
    for (int sub = 0; sub < 5; ++sub) {
        LVITEMA item{};
        // The icon and the lParam belong to the whole item, so they are asked for only once, with
        // column 0.
        item.mask = LVIF_TEXT | (sub == 0 ? LVIF_IMAGE | LVIF_PARAM : 0);
        item.iItem = index;
        item.iSubItem = sub;
        item.pszText = remoteText;
        item.cchTextMax = kText;
        buf.Write(&item, sizeof item);
        SendMessageA(lv, LVM_GETITEMA, 0, buf.Param());
        buf.Read(&item, sizeof item);
        char text[kText] = {};
        // One byte less than the buffer is read, so the zero at the end of text stays whatever the
        // other side wrote.
        buf.Read(text, kText - 1, sizeof(LVITEMA));
        row.texts[sub] = text;
        if (sub == 0) {
            row.image = item.iImage;
            row.data = item.lParam;
        }
    }
    return row;
}

HWND mainWindowOf(DWORD pid)
{
    HWND found = nullptr;
    // Gives up after 5000 ms and returns null, which the caller has to check.
    dialogs::WaitFor([&] { return (found = remote::TopWindow(pid, "TFrmMain")) != nullptr; }, 5000);
    return found;
}

TEST(ListingEndToEnd, SetupOnTheCommandLineIsListedBeforeTheWindowTakesInput)
{
    Installed app("file e2e-listing.txt\n");
    remote::Program p(app.Exe(), "\"" + app.Setup() + "\"", "TFrmMain");
    ASSERT_NE(p.Window(), nullptr);
    HWND lv = listViewOf(p.Window());
    ASSERT_NE(lv, nullptr);

    // Read at once: the listing ran inside the window's creation, before it was shown.
    EXPECT_EQ(SendMessageA(lv, LVM_GETITEMCOUNT, 0, 0), 300);
    EXPECT_EQ(remote::Text(p.Window()), "Tarrowind - " + app.Setup());
    HWND status = remote::FindDescendants(p.Window(), STATUSCLASSNAMEA).at(0);
    EXPECT_EQ(remote::StatusText(p.Process(), status, 0), LangText(TextId::Ready));
    EXPECT_EQ(remote::StatusText(p.Process(), status, 2), " Version detected: 5505 (Unicode)");

    const std::string shortSetup = ShortPathName(app.Setup());
    ASSERT_FALSE(shortSetup.empty());
    // Proves that the short form really is another spelling. If it still had the blanks, the next
    // check could not tell a shortened path from the original.
    EXPECT_EQ(shortSetup.find(' '), std::string::npos);
    EXPECT_EQ(app.RecordedCommandLine(), "\"" + app.Unpacker() + "\" -v -m \"" + shortSetup + "\"");

    // Picked rows that cover each size unit from bytes to GB, Chinese names and folders, nested
    // folders and the last of the 300 rows.
    struct Expected {
        int index;
        std::string name, size, time, folder; // UTF-8
    } rows[] = {
        {0, "说明0.txt", "17 Byte(s)", "2009.01.01 00:00", "{app}\\"},
        {1, "setup1.xml", "2.50 KB", "2009.02.02 01:01", "{app}\\Plugins\\"},
        {2, "config2.chm", "1.00 MB", "2009.03.03 02:02", "{app}\\语言\\"},
        {3, "数据3.exe", "5.00 GB", "2009.04.04 03:03", "{app}\\Skins\\默认\\"},
        {6, "誠信6.dll", "2.51 KB", "2009.07.07 06:06", "{commonappdata}\\Maker\\"},
        {299, "skin299.ini", "117.74 MB", "2009.12.20 11:59", "{tmp}\\"},
    };
    for (const Expected& e : rows) {
        SCOPED_TRACE(e.index);
        const RemoteRow r = readRow(p.Process(), lv, e.index);
        const std::string name = AnsiFromUtf8(e.name);
        EXPECT_EQ(r.texts[0], name);
        EXPECT_EQ(r.texts[1], e.size);
        EXPECT_EQ(r.texts[2], FileTypeName(name));
        EXPECT_EQ(r.texts[3], e.time);
        EXPECT_EQ(r.texts[4], AnsiFromUtf8(e.folder));
    }
    // System image list indices are the program's own (given out in the order asked): every
    // row of one extension shows the same icon, and the types do not all share one.
    std::map<std::string, int> iconOfExtension;
    std::set<int> icons;
    for (int i = 0; i < 300; ++i) {
        const RemoteRow r = readRow(p.Process(), lv, i);
        // Every name in the transcript needs a dot: without one rfind gives npos and substr
        // throws. The extension keeps its dot and is compared with its letter case.
        const std::string ext = r.texts[0].substr(r.texts[0].rfind('.'));
        EXPECT_GE(r.image, 0) << i;
        // The first row of an extension stores its icon. For later rows emplace changes nothing
        // and returns the stored entry, which the next line compares.
        const auto known = iconOfExtension.emplace(ext, r.image);
        EXPECT_EQ(known.first->second, r.image) << i << " " << ext;
        icons.insert(r.image);
        EXPECT_EQ(r.texts[2], FileTypeName(r.texts[0])) << i;
    }
    EXPECT_GT(icons.size(), 1u);
    EXPECT_TRUE(p.CloseAndWait(10000));
}

// The runner's error box comes up while the window is still being made; read it and close it.
std::string closeErrorBox(DWORD pid)
{
    HWND box = nullptr;
    dialogs::WaitFor([&] {
        const auto boxes = dialogs::OfProcess(pid);
        box = boxes.empty() ? nullptr : boxes.front();
        return box != nullptr;
    });
    // This text matches none of the expected messages, so the caller's check fails with a readable
    // reason.
    if (!box) return "<no box>";
    // Read before OK is posted, because the static control is gone once the box closes.
    const std::string text = dialogs::StaticText(box);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    return text;
}

TEST(ListingEndToEnd, FailedOrUsageRunLeavesAnEmptyView)
{
    struct Case {
        const char* name;
        std::string script; // UTF-8
        bool box;
    } cases[] = {
        {"usage text instead of a listing", "text Innounp\ntext 用法: innounp [command] [options] <setup.exe>\n", false},
        {"a failure marker", "text ; v\ntext head\ntext 文件损坏\n", true},
        {"an empty transcript", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installed app(c.script);
        // Program waits for a window of the given class. "#32770" is the class of dialog boxes,
        // and in the failing case the box comes before the main window.
        remote::Program p(app.Exe(), "\"" + app.Setup() + "\"", c.box ? "#32770" : "TFrmMain");
        if (c.box) {
            // The box has to be answered first, or the main window would not finish being made and
            // the wait below would run out.
            EXPECT_NE(closeErrorBox(p.Id()).find(AnsiFromUtf8("损坏")), std::string::npos);
        }
        HWND frm = mainWindowOf(p.Id());
        ASSERT_NE(frm, nullptr);
        HWND lv = listViewOf(frm);
        EXPECT_EQ(SendMessageA(lv, LVM_GETITEMCOUNT, 0, 0), 0);
        EXPECT_EQ(remote::Text(frm), "Tarrowind");
        HWND status = remote::FindDescendants(frm, STATUSCLASSNAMEA).at(0);
        for (int panel = 0; panel < 3; ++panel) EXPECT_EQ(remote::StatusText(p.Process(), status, panel), "");
        PostMessageA(frm, WM_CLOSE, 0, 0);
        EXPECT_EQ(WaitForSingleObject(p.Process(), 10000), WAIT_OBJECT_0);
    }
}

TEST(ListingEndToEnd, ClosingDuringTheUsageTextOrAListingEndsTheUnpackerThenTheProgram)
{
    struct Row {
        const char* name;
        std::function<void(HWND frm, HWND list)> start;
        std::function<bool(const Installed&)> running; // the run's command line is the recorded one
        std::function<void(HWND frm)> close;
    };
    // The F11 release is posted with the LPARAM of a real key-up: bits 31 and 30 set and a repeat
    // count of 1.
    const std::vector<Row> rows = {
        {"usage text, closed by the title bar",
         [](HWND frm, HWND) { PostMessageA(frm, WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0); },
         [](const Installed& a) { return a.RecordedCommandLine() == "\"" + a.Unpacker() + "\""; },
         [](HWND frm) { PostMessageA(frm, WM_CLOSE, 0, 0); }},
        {"listing of the newest recent file (F11), closed by Alt+F4",
         [](HWND, HWND list) { PostMessageA(list, WM_KEYUP, VK_F11, static_cast<LPARAM>(0xC0000001)); },
         [](const Installed& a) { return a.RecordedCommandLine().find(" -v -m ") != std::string::npos; },
         [](HWND frm) { PostMessageA(frm, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Both runs print a first line, then keep the unpacker busy long past the close.
        Installed app("when -v\ntext ; Version detected: 5505\npause 5000\nfile e2e-listing.txt\nend\n"
                      "when Innounp.exe\"\ntext Usage: innounp <command> <setup.exe>\npause 5000\ntext more usage\nend\n");
        const std::string ini = app.File("Config.ini");
        // Written before the start, so the program finds the setup as entry 0 of its recent files
        // when F11 asks for it.
        testpaths::WriteFileBytes(ini, "[HistoryFile]\r\n0=" + app.Setup() + "\r\n");
        remote::Program p(app.Exe(), "", "TFrmMain");
        ASSERT_NE(p.Window(), nullptr);
        r.start(p.Window(), listViewOf(p.Window()));
        // Waits for both signs: the recorded command line shows that it is the right run, and the
        // process check that the unpacker is still busy when the close arrives.
        ASSERT_TRUE(dialogs::WaitFor([&] { return r.running(app) && standin::Running(app.Unpacker()); }))
            << "the run did not start: " << app.RecordedCommandLine();

        r.close(p.Window());
        int shown = 0;
        const DWORD took = dialogs::WaitForExit(p.Process(), p.Id(), 10000, shown);
        // Shorter than the pause in the script, so the program cannot simply have waited for the
        // unpacker to finish.
        EXPECT_LT(took, 2000u) << "the program was still there";
        EXPECT_EQ(shown, 0) << "a box came up: a partial usage text or a failure";
        EXPECT_FALSE(standin::Running(app.Unpacker())) << "the unpacker was left running";
        char state[16] = "";
        // The file written above has no Config section, so any value other than the default must
        // have been saved by the program on its way out.
        GetPrivateProfileStringA("Config", "WindowState", "<none>", state, sizeof state, ini.c_str());
        EXPECT_STRNE(state, "<none>") << "the settings were not saved";
    }
}

}
