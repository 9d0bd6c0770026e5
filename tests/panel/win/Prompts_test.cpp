/*
 * Drives the panel's modal prompts from another process and checks the command line that results.
 * A test calls Start, presses a control, finds the box that opens, answers or cancels it, then
 * runs the panel and compares the line with what ComposeCommand makes of expected_. That member
 * mirrors the panel's state and carries over between steps, so a step changes only the part its
 * answer should alter. Where blanks matter, the arguments the unpacker received are compared too.
 * Boxes are handled by window messages; data the system does not copy between processes goes
 * through RemoteMemory.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <vector>

#include "core/Command.h"
#include "panel/support/Arguments.h"
#include "support/Panel.h"
#include "win/Controls.h"
#include "win/InputBoxIds.h"
#include "win/Text.h"

namespace {

DWORD_PTR Send(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    // Stays 0 when the window is gone or does not answer within 5 s, so a caller cannot tell that
    // from a real answer of 0.
    DWORD_PTR result = 0;
    SendMessageTimeoutA(h, msg, wp, lp, SMTO_NORMAL, 5000, &result);
    return result;
}

// Closes a box with OK or Cancel; sent rather than posted, so no hide-wait is paid.
void Close(HWND box, int button) { Send(box, WM_COMMAND, button, 0); }

void Answer(HWND box, const std::string& text)
{
    // The text goes in before OK, because OK is what makes the box read it. The system copies a
    // WM_SETTEXT string into the other process, so a local pointer will do here.
    Send(GetDlgItem(box, IDC_INPUTTEXT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    Close(box, IDOK);
}

// A child window of a dialog whose class and text are given, or null.
HWND ChildWithText(HWND dialog, const char* cls, const std::string& text)
{
    // EnumChildWindows takes a plain function, so the lambda can capture nothing and gets its
    // input and output through this struct. The pointers stay valid because the enumeration ends
    // before the function returns.
    struct Search {
        const char* cls;
        const std::string* text;
        HWND found;
    } s{cls, &text, nullptr};
    EnumChildWindows(
        dialog,
        [](HWND w, LPARAM lp) -> BOOL {
            auto* search = reinterpret_cast<Search*>(lp);
            char name[32] = {};
            GetClassNameA(w, name, sizeof name);
            // The class is compared without regard to case, the text exactly. Returning FALSE ends
            // the enumeration at the first match.
            if (lstrcmpiA(name, search->cls) == 0 && WindowTextOf(w) == *search->text) {
                search->found = w;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&s));
    return s.found;
}

// Looks at direct children only, while ChildWithText also sees nested ones. Gives null when there
// is none.
HWND ChildOfClass(HWND dialog, const char* cls) { return FindWindowExA(dialog, nullptr, cls, nullptr); }

// The panel started on a setup program in its test folder, and the command the panel's state
// should give, kept beside it.
class Prompts : public ::testing::Test {
protected:
    // Must come first in a test: the other members dereference folder_ and panel_, which are null
    // until then.
    void Start(const char* name)
    {
        folder_ = std::make_unique<TestFolder>(name);
        setup_ = folder_->path() + "a.exe";
        panel_ = std::make_unique<Panel>(*folder_, "\"" + setup_ + "\"");
        ASSERT_NE(panel_->window(), nullptr);
        expected_.programFolder = folder_->path().substr(0, folder_->path().size() - 1);
        expected_.command = "-x";
        expected_.shownPath = "\"" + setup_ + "\"";
    }
    std::string Expected() const { return ComposeCommand(expected_); }
    // The arguments the unpacker should get: its path, -y, -x, the switches given, the setup path.
    std::vector<std::string> Arguments(std::vector<std::string> switches) const
    {
        std::vector<std::string> args = {folder_->path() + "innounp.exe", "-y", "-x"};
        args.insert(args.end(), switches.begin(), switches.end());
        args.push_back(setup_);
        return args;
    }
    static std::string Shown(const std::vector<std::string>& args)
    {
        // Brackets make the argument borders visible: one argument "a b" gives [a b], two give
        // [a][b].
        std::string s;
        for (const std::string& a : args) s += "[" + a + "]";
        return s;
    }
    std::string Run() const { return panel_->Run(*folder_); }
    HWND Box(const char* utf8Title) const
    {
        // Null when no such box appears, so callers assert on the result before using it.
        return panel_->WaitForDialog(FromUtf8(utf8Title).c_str());
    }
    // Waits until the click's handler has run: the box shows the state asked for.
    void WaitTicked(int id, bool ticked) const
    {
        // A timeout is not reported here; a test that depends on the state checks Ticked itself.
        WaitFor([&] { return panel_->Ticked(id) == ticked; }, 5000);
    }

    // Declared before panel_, so it is destroyed after it: the folder object outlives the panel
    // built on it.
    std::unique_ptr<TestFolder> folder_;
    std::unique_ptr<Panel> panel_;
    std::string setup_;
    CommandParts expected_;
};

// All rounds use one panel, each starting from the state the last one left. The first box stays
// ticked throughout, which shows that only -p comes and goes.
TEST_F(Prompts, PasswordIsAskedMaskedAndACancelOrAQuoteLeavesTheSwitchesAsBefore)
{
    Start("prompt-password");
    const int b = IDC_CHKOPTION0, p = IDC_CHKOPTION0 + 3, n = IDC_CHKOPTION0 + 6;
    panel_->Press(b);
    panel_->Press(p);
    HWND box = Box("密码");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(WindowTextOf(GetDlgItem(box, IDC_INPUTPROMPT)), FromUtf8("请输入密码："));
    EXPECT_EQ(WindowTextOf(GetDlgItem(box, IDC_INPUTTEXT)), "");
    // A password edit control reports its mask character; an ordinary one reports 0, as the extra
    // parameters box does.
    EXPECT_EQ(Send(GetDlgItem(box, IDC_INPUTTEXT), EM_GETPASSWORDCHAR, 0, 0), DWORD_PTR('*'));
    Answer(box, "Se  cret");
    // Each switch ends with a blank. This password is quoted for its blanks, while "pw" further
    // down goes in bare as -ppw.
    expected_.options = "-b -p\"Se  cret\" ";
    EXPECT_EQ(Run(), Expected()) << "password given";
    EXPECT_EQ(Shown(folder_->Arguments()), Shown(Arguments({"-b", "-pSe  cret"})))
        << "the password whole, its two blanks kept";
    // The log keeps the switch and its quotes but shows eight asterisks for the eight characters
    // of the password, blanks included.
    EXPECT_NE(panel_->Text(IDC_TXTOUTPUT).find(" -b -p\"********\" "), std::string::npos)
        << "masked in the log: " << panel_->Text(IDC_TXTOUTPUT);

    panel_->Press(p);
    WaitTicked(p, false);
    expected_.options = "-b ";
    EXPECT_EQ(Run(), Expected()) << "unticked, the password leaves the switches";

    panel_->Press(p);
    box = Box("密码");
    ASSERT_NE(box, nullptr);
    // Unlike the extra parameters, an earlier password is not offered again.
    EXPECT_EQ(WindowTextOf(GetDlgItem(box, IDC_INPUTTEXT)), "") << "asked again, empty default";
    Close(box, IDCANCEL);
    WaitTicked(p, false);
    EXPECT_FALSE(panel_->Ticked(p)) << "cancelled";
    EXPECT_EQ(Run(), Expected()) << "cancelled";

    panel_->Press(p);
    box = Box("密码");
    ASSERT_NE(box, nullptr);
    // OK on an empty text must act like Cancel: box unticked, switches still "-b ".
    Answer(box, "");
    WaitTicked(p, false);
    EXPECT_FALSE(panel_->Ticked(p)) << "confirmed empty";
    EXPECT_EQ(Run(), Expected()) << "confirmed empty";

    panel_->Press(p);
    box = Box("密码");
    ASSERT_NE(box, nullptr);
    Answer(box, "pw");
    panel_->Press(n);
    // Any dialog at all would count here, since no title is given. The short limit keeps this
    // check for an absence cheap.
    EXPECT_EQ(panel_->WaitForDialog(nullptr, 300), nullptr) << "-n asks nothing";
    expected_.options = "-b -ppw -n ";
    EXPECT_EQ(Run(), Expected()) << "the stored password stays behind -p";

    // Only ticking opens the prompt, so the box is unticked first. The box for -n stays ticked
    // from here on.
    panel_->Press(p);
    WaitTicked(p, false);
    panel_->Press(p);
    box = Box("密码");
    ASSERT_NE(box, nullptr);
    Answer(box, "a\"b");
    HWND message = Box("错误");
    ASSERT_NE(message, nullptr) << "no message for a password holding a double quote";
    // 0xFFFF is the identifier of the text control in a system message box.
    EXPECT_EQ(WindowTextOf(GetDlgItem(message, 0xFFFF)), FromUtf8("密码中不能含有双引号（\"）。"));
    Close(message, IDOK);
    WaitTicked(p, false);
    EXPECT_FALSE(panel_->Ticked(p)) << "refused";
    expected_.options = "-b -n ";
    EXPECT_EQ(Run(), Expected()) << "nothing of the refused password reaches the line";
}

TEST_F(Prompts, ExtraParametersOfferTheLastAnswerAndAnEmptyOneClearsThem)
{
    Start("prompt-extra");
    const int extra = IDC_CHKOPTION0 + 7;
    panel_->Press(extra);
    HWND box = Box("附加参数");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(WindowTextOf(GetDlgItem(box, IDC_INPUTPROMPT)), FromUtf8("请输入要附加的其它参数："));
    EXPECT_EQ(WindowTextOf(GetDlgItem(box, IDC_INPUTTEXT)), "");
    EXPECT_EQ(Send(GetDlgItem(box, IDC_INPUTTEXT), EM_GETPASSWORDCHAR, 0, 0), 0u);
    Answer(box, "-k  -a");
    expected_.extra = "-k  -a";
    // The text and the tick are separate parts: unticking below lowers only this flag and leaves
    // extra set, as the panel keeps the answer to offer it again.
    expected_.extraTicked = true;
    EXPECT_EQ(Run(), Expected()) << "extra given";

    panel_->Press(extra);
    WaitTicked(extra, false);
    expected_.extraTicked = false;
    EXPECT_EQ(Run(), Expected()) << "unticked";

    panel_->Press(extra);
    box = Box("附加参数");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(WindowTextOf(GetDlgItem(box, IDC_INPUTTEXT)), "-k  -a") << "last answer offered";
    // An empty answer has two effects: the box is unticked at once, and the kept text is dropped,
    // which only the next opening can show.
    Answer(box, "");
    WaitTicked(extra, false);
    EXPECT_FALSE(panel_->Ticked(extra));

    panel_->Press(extra);
    box = Box("附加参数");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(WindowTextOf(GetDlgItem(box, IDC_INPUTTEXT)), "") << "an empty answer cleared it";
    Close(box, IDCANCEL);
    WaitTicked(extra, false);
    expected_.extra.clear();
    EXPECT_EQ(Run(), Expected()) << "cancelled";
}

TEST_F(Prompts, MaskDefaultsToExeAndACancelUnticks)
{
    Start("prompt-mask");
    const int mask = IDC_CHKOTHER0 + 1;
    panel_->Press(mask);
    HWND box = Box("文件掩码");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(WindowTextOf(GetDlgItem(box, IDC_INPUTPROMPT)), FromUtf8("请输入文件掩码："));
    EXPECT_EQ(WindowTextOf(GetDlgItem(box, IDC_INPUTTEXT)), "*.exe");
    Close(box, IDOK);
    // The leading blank separates the mask from what comes before it in the line.
    expected_.mask = " *.exe";
    EXPECT_EQ(Run(), Expected()) << "default confirmed";

    panel_->Press(mask);
    WaitTicked(mask, false);
    panel_->Press(mask);
    box = Box("文件掩码");
    ASSERT_NE(box, nullptr);
    Close(box, IDCANCEL);
    WaitTicked(mask, false);
    EXPECT_FALSE(panel_->Ticked(mask));
    expected_.mask.clear();
    EXPECT_EQ(Run(), Expected()) << "cancelled";

    panel_->Press(mask);
    box = Box("文件掩码");
    ASSERT_NE(box, nullptr);
    Answer(box, " ");
    // One separating blank plus the blank that was typed. Unlike an empty password, a lone blank
    // counts as an answer, so the box stays ticked.
    expected_.mask = "  ";
    EXPECT_EQ(Run(), Expected()) << "a single blank is accepted";
    EXPECT_TRUE(panel_->Ticked(mask));
}

// The folder browser: a dialog of the panel's holding the title text above a tree.
HWND FolderBrowser(const Panel& panel, const char* utf8Title)
{
    // Set only when a dialog has both the tree and the title text. A dialog can be found before
    // its children exist, so the search repeats, and a timeout gives null.
    HWND found = nullptr;
    WaitFor([&] {
        HWND d = panel.WaitForDialog(nullptr, 100);
        if (d && ChildOfClass(d, WC_TREEVIEWA) && ChildWithText(d, "Static", FromUtf8(utf8Title)))
            found = d;
        return found != nullptr;
    }, 10000);
    return found;
}

// The text of the item the browser's tree has selected, read from the panel's memory.
std::string SelectedTreeText(DWORD pid, HWND tree)
{
    // The item handle has meaning only inside the panel's process; here it is just handed back to
    // the tree. Zero means nothing is selected.
    const DWORD_PTR item = Send(tree, TVM_GETNEXTITEM, TVGN_CARET, 0);
    if (!item) return {};
    constexpr size_t kText = 520;
    RemoteMemory remote(pid, sizeof(TVITEMA) + kText);
    TVITEMA ti{};
    ti.mask = TVIF_TEXT;
    ti.hItem = reinterpret_cast<HTREEITEM>(item);
    // The remote block holds the TVITEMA first and the text buffer right behind it. The system
    // does not translate this pointer, so it must be an address in the panel's process. The layout
    // fits only if test and panel share the same pointer size.
    ti.pszText = remote.address() + sizeof(TVITEMA);
    ti.cchTextMax = static_cast<int>(kText);
    const char empty = '\0';
    // The single NUL makes the buffer read as an empty string should the tree write nothing into
    // it.
    if (!remote.Write(0, &ti, sizeof ti) || !remote.Write(sizeof ti, &empty, 1)) return {};
    if (!Send(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(remote.address()))) return {};
    std::string text(kText, '\0');
    if (!remote.Read(sizeof ti, text.data(), kText)) return {};
    // Cuts the 520 bytes at the terminator: "my  out" keeps seven characters.
    text.resize(text.find('\0'));
    return text;
}

TEST_F(Prompts, FolderBrowserCancelUnticksAndAChoiceGetsItsBackslash)
{
    Start("prompt-folders");
    const int d = IDC_CHKOPTION0 + 4, c = IDC_CHKOPTION0 + 5;
    // Ticks -q as a neighbour, so that a cancelled folder prompt can be seen to leave the other
    // switches alone.
    panel_->Press(IDC_CHKOPTION0 + 1);
    panel_->Press(d);
    HWND browser = FolderBrowser(*panel_, "请选择一个输出路径：");
    ASSERT_NE(browser, nullptr);
    Close(browser, IDCANCEL);
    WaitTicked(d, false);
    EXPECT_FALSE(panel_->Ticked(d));
    expected_.options = "-q ";
    EXPECT_EQ(Run(), Expected()) << "cancelled";

    // The tree's first item is the desktop, whose folder is a file-system path.
    char desktop[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, desktop);
    panel_->Press(c);
    browser = FolderBrowser(*panel_, "请指定安装程序的路径名：");
    ASSERT_NE(browser, nullptr);
    HWND tree = ChildOfClass(browser, WC_TREEVIEWA);
    const DWORD_PTR root = Send(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
    Send(tree, TVM_SELECTITEM, TVGN_CARET, static_cast<LPARAM>(root));
    Close(browser, IDOK);
    WaitTicked(c, true);
    expected_.options = "-q -c" + std::string(desktop) + "\\ ";
    EXPECT_EQ(Run(), Expected()) << "desktop chosen";
}

TEST_F(Prompts, FolderWithBlanksReachesTheUnpackerAsOneArgument)
{
    Start("prompt-folder-blanks");
    // Away from the build folder, where other tests make and remove folders: the browser walks
    // to a folder by items that carry each folder's time stamps, and a folder on the way that
    // changes meanwhile makes it stop short.
    const std::string parent = "C:\\ostrel prompts";
    const std::string chosen = parent + "\\my  out";
    // CreateDirectoryA makes one level at a time, so the parent comes first. The results are
    // ignored because both folders may remain from an earlier run.
    CreateDirectoryA(parent.c_str(), nullptr);
    CreateDirectoryA(chosen.c_str(), nullptr);
    const int d = IDC_CHKOPTION0 + 4;
    panel_->Press(d);
    HWND browser = FolderBrowser(*panel_, "请选择一个输出路径：");
    ASSERT_NE(browser, nullptr);
    // The browser selects a folder named by a path in the panel's own memory.
    RemoteMemory path(panel_->pid(), chosen.size() + 1);
    // The terminator is copied too, since the browser reads the path as a C string.
    ASSERT_TRUE(path.Write(0, chosen.c_str(), chosen.size() + 1));
    // The browser fills its tree while it starts: the desktop and the items below it are there
    // once it is ready for a selection.
    HWND tree = ChildOfClass(browser, WC_TREEVIEWA);
    // A count of 1 would be the desktop alone, with nothing below it yet.
    ASSERT_TRUE(WaitFor([&] { return Send(tree, TVM_GETCOUNT, 0, 0) > 1; }, 10000))
        << "the browser's tree was never filled";
    // The tree walks to the folder item by item, expanding each. Under Wine a walk can stop
    // part-way (the first one after a rebuild does), and the next request walks on from there;
    // OK counts only once the browser stands on the folder.
    const auto selected = [&] {
        // TRUE says that the last parameter is a path string and not an item identifier list. Each
        // poll sends the request again and then checks the label, which is the folder's last name
        // only.
        Send(browser, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(path.address()));
        return SelectedTreeText(panel_->pid(), tree) == "my  out";
    };
    ASSERT_TRUE(WaitFor(selected, 10000))
        << "the browser never selected the folder; it shows " << SelectedTreeText(panel_->pid(), tree);
    Close(browser, IDOK);
    WaitTicked(d, true);
    ASSERT_TRUE(panel_->Ticked(d));
    const std::string line = Run();
    // The final backslash is the hard case. The C run time takes a backslash before a quote as an
    // escaped quote, so the argument would run on; a splitter that toggles on each quote sees it
    // close. The line must split the same way under both rules.
    const std::string wanted = Shown(Arguments({"-d" + chosen + "\\"}));
    EXPECT_EQ(Shown(folder_->Arguments()), wanted) << "as the run time split " << line;
    EXPECT_EQ(Shown(arguments::SplitByToggle(line)), wanted) << "each quote toggling " << line;
}

// The open dialog's file-name field, in the old or the new layout of the dialog.
HWND FileNameField(HWND dialog)
{
    // The text goes to the edit control directly inside the combo box if there is one, otherwise
    // to the combo box itself.
    HWND combo = GetDlgItem(dialog, 0x47C);
    if (combo) {
        HWND edit = FindWindowExA(combo, nullptr, "Edit", nullptr);
        return edit ? edit : combo;
    }
    return GetDlgItem(dialog, 0x480);
}

void ChooseFile(HWND dialog, const std::string& path)
{
    Send(FileNameField(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    Close(dialog, IDOK);
}

TEST_F(Prompts, ListFileComesFromTheOpenDialog)
{
    Start("prompt-list");
    const std::string list = folder_->path() + "my list.txt";
    // Leaves an empty file. The handle is closed at once because it was opened without sharing,
    // which would keep the panel from opening the file.
    CloseHandle(CreateFileA(list.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    const int other = IDC_CHKOTHER0;
    panel_->Press(other);
    HWND dialog = Box("打开");
    ASSERT_NE(dialog, nullptr);
    ChooseFile(dialog, list);
    // In the line the quotes stand after the @; the run time removes them, so the argument is @
    // and the bare path.
    expected_.fileList = " @\"" + list + "\"";
    EXPECT_EQ(Run(), Expected()) << "list chosen";
    std::vector<std::string> args = Arguments({});
    // The list file follows the setup path, which Arguments puts last, so it is appended here.
    args.push_back("@" + list);
    EXPECT_EQ(Shown(folder_->Arguments()), Shown(args)) << "the list file with its blank whole";

    panel_->Press(other);
    WaitTicked(other, false);
    panel_->Press(other);
    dialog = Box("打开");
    ASSERT_NE(dialog, nullptr);
    Close(dialog, IDCANCEL);
    WaitTicked(other, false);
    EXPECT_FALSE(panel_->Ticked(other));
    expected_.fileList.clear();
    EXPECT_EQ(Run(), Expected()) << "cancelled";
}

TEST_F(Prompts, BrowseButtonSetsThePathAndACancelKeepsIt)
{
    Start("prompt-browse");
    CreateDirectoryA((folder_->path() + "My Setups").c_str(), nullptr);
    const std::string chosen = folder_->path() + "My Setups\\My Setup.exe";
    CloseHandle(CreateFileA(chosen.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    // The second round opens the dialog with a path already in the box, and the result must still
    // carry just one pair of quotes.
    for (int round = 0; round < 2; ++round) {
        panel_->Press(IDC_CMDBROWSE);
        HWND dialog = Box("打开");
        ASSERT_NE(dialog, nullptr) << "round " << round;
        ChooseFile(dialog, chosen);
        EXPECT_TRUE(WaitFor([&] { return panel_->Text(IDC_TXTFILE) == "\"" + chosen + "\""; }, 5000))
            << "round " << round << ": " << panel_->Text(IDC_TXTFILE);
    }
    panel_->Press(IDC_CMDBROWSE);
    HWND dialog = Box("打开");
    ASSERT_NE(dialog, nullptr);
    Close(dialog, IDCANCEL);
    expected_.shownPath = "\"" + chosen + "\"";
    EXPECT_EQ(Run(), Expected()) << "cancel keeps the chosen file";
    // The run starts in the chosen file's folder, not in the panel's. The line end in the search
    // text makes sure that the recorded path stops there, without a backslash or a deeper folder.
    EXPECT_NE(folder_->Record().find("cwd=" + folder_->path() + "My Setups\r\n"), std::string::npos)
        << folder_->Record();
}

}
