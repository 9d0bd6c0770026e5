// The extraction in a started quillon.exe with the stand-in unpacker: rows selected, the
// destination dialog driven by messages, the command, the folder, Config.ini and the status bar.
#include "support/Dialogs.h"
#include "support/Remote.h"
#include "support/Standin.h"
#include "support/TestPaths.h"

#include "win/language/LangUnit.h"
#include "win/mainwindow/MainfrmIds.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

using namespace quillon;
using dialogs::WaitFor;

namespace {

std::string Fixture(const char* name) { return testpaths::ZPath(std::string(FIXTURES_DIR) + "/extract/" + name); }

std::string Profile(const std::string& file, const char* section, const char* key)
{
    char buf[2048] = "";
    GetPrivateProfileStringA(section, key, "<none>", buf, sizeof buf, file.c_str());
    return buf;
}

// A quillon with the stand-in beside it, listing "tool setup.exe" from a folder with a blank.
class Extraction : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_.CopyIn(Fixture("listing.txt"), "listing.txt");
        standin::Install(folder_.path(), "");
        UseScript("ok.txt");
        CreateDirectoryA(folder_.File("My Setups").c_str(), nullptr);
        testpaths::WriteFileBytes(setup_, "not really a setup program");
    }
    void TearDown() override
    {
        // Explorer windows that a run opened belong to this test: end them.
        if (program_) {
            // Done before the reset below, since finding the children and the boxes takes the
            // process id from program_.
            for (DWORD id : OpenedExplorers()) {
                HANDLE h = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
                if (h) {
                    TerminateProcess(h, 0);
                    // TerminateProcess returns before the process has ended, so wait until it is
                    // really gone.
                    WaitForSingleObject(h, 5000);
                    CloseHandle(h);
                }
            }
            CloseBoxes();
        }
        program_.reset();
    }

    void UseScript(const char* name) { folder_.CopyIn(Fixture(name), "standin.txt"); }

    // Replaces the whole file. Tests call it before Start, so that the program finds these
    // settings when it launches.
    void WriteConfig(const std::string& text) { testpaths::WriteFileBytes(folder_.File("Config.ini"), text); }

    // Starts quillon on the setup program and waits for its rows.
    void Start()
    {
        // The path holds blanks, so it is quoted to arrive as one argument. A failed ASSERT in
        // this helper leaves the helper alone, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        program_ = std::make_unique<remote::Program>(folder_.Exe(), "\"" + setup_ + "\"", "TFrmMain");
        ASSERT_NE(program_->Window(), nullptr);
        list_ = remote::FindDescendants(program_->Window(), "SysListView32").at(0);
        toolbar_ = remote::FindDescendants(program_->Window(), "ToolbarWindow32").at(0);
        status_ = remote::FindDescendants(program_->Window(), "msctls_statusbar32").at(0);
        // The rows appear some time after the window does; the listing has four. The later row
        // numbers 0 to 3 rely on this.
        ASSERT_TRUE(WaitFor([&] { return SendMessageA(list_, LVM_GETITEMCOUNT, 0, 0) == 4; }))
            << "rows: " << SendMessageA(list_, LVM_GETITEMCOUNT, 0, 0);
    }

    void Select(std::initializer_list<int> rows)
    {
        // The system does not carry the LVITEM structure across processes for this message, so it
        // has to lie in the program's own memory, and the message gets the address there.
        // SendMessageA returns after the row is handled, so one buffer serves all rows in turn.
        remote::Buffer buf(program_->Process(), sizeof(LVITEMA));
        for (int r : rows) {
            LVITEMA item{};
            // The mask limits the change to the selected bit; other rows keep their state, so
            // calls add to the selection.
            item.stateMask = LVIS_SELECTED;
            item.state = LVIS_SELECTED;
            buf.Write(&item, sizeof item);
            SendMessageA(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(r), buf.Param());
        }
    }

    void Deselect(int row)
    {
        remote::Buffer buf(program_->Process(), sizeof(LVITEMA));
        LVITEMA item{};
        // The mask names the selected bit and state stays 0, which clears it.
        item.stateMask = LVIS_SELECTED;
        buf.Write(&item, sizeof item);
        SendMessageA(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(row), buf.Param());
    }

    bool UnpackEnabled() { return SendMessageA(toolbar_, TB_ISBUTTONENABLED, ID_UNPACK, 0) != 0; }

    // The destination dialog: the dialog window of the process that holds the folder tree.
    HWND WaitDestinationDialog(int ms = 10000)
    {
        HWND found = nullptr;
        // Looks again until a dialog with a tree turns up or the time is over; then the result is
        // null and the caller has to judge it.
        WaitFor([&] {
            for (HWND d : dialogs::OfProcess(program_->Id()))
                if (!remote::FindDescendants(d, "SysTreeView32").empty()) found = d;
            return found != nullptr;
        }, ms);
        return found;
    }

    // Explorer processes that the program started since the extraction began (Wine's own
    // desktop process may also be a child of the program: it is there before).
    std::vector<DWORD> OpenedExplorers()
    {
        std::vector<DWORD> opened;
        // A child counts as opened by the run when its id is missing from before_, so before_ must
        // be filled before the extract command is sent.
        for (DWORD id : remote::ChildrenNamed(program_->Id(), "explorer.exe"))
            if (std::find(before_.begin(), before_.end(), id) == before_.end()) opened.push_back(id);
        return opened;
    }

    HWND MessageBoxWindow()
    {
        // The counterpart of the search above: a dialog without a folder tree is taken for a
        // message box. Null when there is none at the moment; it does not wait.
        for (HWND d : dialogs::OfProcess(program_->Id()))
            if (remote::FindDescendants(d, "SysTreeView32").empty()) return d;
        return nullptr;
    }

    void CloseBoxes()
    {
        // Closing one box may bring up the next, so it looks again after each. The limit of five
        // ends the loop even if boxes keep coming.
        for (int i = 0; i < 5; ++i) {
            HWND box = MessageBoxWindow();
            if (!box) break;
            PostMessageA(box, WM_COMMAND, IDOK, 0);
            WaitFor([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 3000);
        }
    }

    // Starts the extract command and confirms the dialog with the given destination.
    std::string Extract(const std::string& destination, bool tickOpen)
    {
        // Must come before the command, or an Explorer started by the run would be counted as an
        // old one.
        before_ = remote::ChildrenNamed(program_->Id(), "explorer.exe");
        // Posted, not sent: the handler shows a modal dialog, and a sent message would block this
        // thread until that dialog closed.
        PostMessageA(program_->Window(), WM_COMMAND, MAKEWPARAM(ID_UNPACK, 0), 0);
        HWND dlg = WaitDestinationDialog();
        if (!dlg) return "<no dialog>";
        HWND combo = remote::FindDescendants(dlg, "ComboBox").at(0);
        // Taken before the text is replaced; this proposal is what the function returns.
        const std::string proposed = remote::Text(combo);
        // WM_SETTEXT is one of the messages whose text the system copies across processes, so no
        // remote buffer is needed.
        SendMessageA(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(destination.c_str()));
        if (tickOpen) {
            // The low four bits of the style hold the kind of button, which sets the check box
            // apart from the push buttons. A click toggles, so a box that is already ticked is
            // left alone. With tickOpen false the box keeps whatever state the dialog gave it.
            for (HWND b : remote::FindDescendants(dlg, "Button"))
                if ((GetWindowLongA(b, GWL_STYLE) & 0x0F) == BS_AUTOCHECKBOX &&
                    SendMessageA(b, BM_GETCHECK, 0, 0) != BST_CHECKED)
                    SendMessageA(b, BM_CLICK, 0, 0);
        }
        PostMessageA(GetDlgItem(dlg, IDOK), BM_CLICK, 0, 0);
        // Waits for the dialog to close, not for the extraction to end. Callers wait for the
        // status text or a message box after this.
        WaitFor([&] { return !IsWindow(dlg); });
        return proposed;
    }

    std::string Status() { return remote::StatusText(program_->Process(), status_, 0); }

    // Whether the program's thread answers a message within 5 seconds.
    bool Answers()
    {
        DWORD_PTR result = 0;
        // WM_NULL does nothing by itself; the result is nonzero once the window's thread has
        // processed it, and 0 if it stays busy past the timeout.
        return SendMessageTimeoutA(program_->Window(), WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result) != 0;
    }

    bool WaitStatus(TextId id)
    {
        // LangText is evaluated in the test process, so the texts match only while the program
        // shows the same language.
        return WaitFor([&] { return Status() == LangText(id); });
    }

    // The order of these members matters: setup_ is built from folder_, and program_ is destroyed
    // before the folder it runs from.
    testpaths::ProgramFolder folder_{"extract"};
    std::string setup_ = folder_.File("My Setups\\tool setup.exe");
    std::unique_ptr<remote::Program> program_;
    std::vector<DWORD> before_;
    HWND list_ = nullptr, toolbar_ = nullptr, status_ = nullptr;
};

}

TEST_F(Extraction, TwoSelectedRowsGoToANewFolder)
{
    // Five places, but an empty value and a second spelling of D:\old among the entries. After the
    // run the new folder is key 0, D:\old 1 and E:\second 2, and the former key 3 is gone.
    WriteConfig("[Config]\r\nHistoryDirMax=5\r\n[HistoryDir]\r\n0=D:\\old\r\n1=\r\n2=d:\\OLD\r\n3=E:\\second\r\n");
    ASSERT_NO_FATAL_FAILURE(Start());
    // Picked last row first: the names still follow the list's order.
    Select({2, 0});

    const std::string dest = folder_.File("out dir\\deep\\");
    const std::string proposed = Extract(dest, false);
    // The proposal is the setup file's path without .exe, as a folder beside it.
    EXPECT_EQ(proposed, folder_.File("My Setups\\tool setup\\"));
    ASSERT_TRUE(WaitStatus(TextId::Ready)) << Status();

    const DWORD attr = GetFileAttributesA(dest.c_str());
    ASSERT_TRUE(attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY));
    char shortDest[MAX_PATH] = "";
    // The command line carries the short form of the path. It can be asked for only now, because
    // the call fails for a folder that does not exist.
    ASSERT_NE(GetShortPathNameA(dest.c_str(), shortDest, sizeof shortDest), 0u);
    EXPECT_EQ(standin::RecordedCommandLine(folder_.path()), "\"" + folder_.File("Innounp.exe") + "\" -y -x -m -d\"" + shortDest +
                                                   "\"  \"" + setup_ + "\" \"a.dll\" \"c.txt\" ");

    const std::string ini = folder_.File("Config.ini");
    EXPECT_EQ(Profile(ini, "HistoryDir", "0"), dest);
    EXPECT_EQ(Profile(ini, "HistoryDir", "1"), "D:\\old");
    EXPECT_EQ(Profile(ini, "HistoryDir", "2"), "E:\\second");
    EXPECT_EQ(Profile(ini, "HistoryDir", "3"), "<none>");
    EXPECT_TRUE(OpenedExplorers().empty());
}

// Hand-edited maxima as large as a 32-bit integer goes: the program starts, fills the dialog's
// history from the keys the file holds and closes, each within the usual deadlines.
TEST_F(Extraction, TheLargestMaximaStartFillTheDialogAndClose)
{
    // Key 2147483646 is the last one this maximum allows. The dialog must show the two entries
    // present without trying every number between them.
    WriteConfig("[Config]\r\nHistoryDirMax=2147483647\r\nHistoryFileMax=2147483647\r\nHistoryParamMax=2147483647\r\n"
                "[HistoryDir]\r\n0=D:\\old\r\n2147483646=E:\\last\r\n[HistoryParam]\r\n0=-b\r\n");
    ASSERT_NO_FATAL_FAILURE(Start());
    Select({0});
    // This test cancels the dialog, so it sends the command itself instead of using Extract, and
    // has to note the running Explorers as Extract does.
    before_ = remote::ChildrenNamed(program_->Id(), "explorer.exe");
    PostMessageA(program_->Window(), WM_COMMAND, MAKEWPARAM(ID_UNPACK, 0), 0);
    HWND dlg = WaitDestinationDialog();
    ASSERT_NE(dlg, nullptr) << "the dialog opens";
    // The list's texts as wide characters: the system hands those across processes whole.
    HWND combo = remote::FindDescendants(dlg, "ComboBox").at(0);
    std::vector<std::string> items;
    for (LRESULT i = 0; i < SendMessageW(combo, CB_GETCOUNT, 0, 0); ++i) {
        wchar_t w[512] = {};
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(w));
        char a[1024] = {};
        // The length -1 converts up to and including the terminating zero.
        WideCharToMultiByte(CP_ACP, 0, w, -1, a, sizeof a, nullptr, nullptr);
        items.emplace_back(a);
    }
    EXPECT_EQ(items, (std::vector<std::string>{"D:\\old", "E:\\last"}));
    PostMessageA(GetDlgItem(dlg, IDCANCEL), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dlg); }));
    // The file is read after the program has ended, so what it writes on closing is included.
    ASSERT_TRUE(program_->CloseAndWait(10000)) << "closes";
    const std::string ini = folder_.File("Config.ini");
    EXPECT_EQ(Profile(ini, "HistoryFile", "0"), setup_);
    EXPECT_EQ(Profile(ini, "HistoryParam", "0"), "-b");
    EXPECT_EQ(Profile(ini, "HistoryDir", "2147483646"), "E:\\last") << "a cancelled dialog writes nothing";
}

TEST_F(Extraction, CommandEnabledExactlyWhileRowsAreSelected)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_FALSE(UnpackEnabled());
    // Two rows, so that taking one away shows the command depends on any selection being left, not
    // on the last change.
    Select({1, 3});
    EXPECT_TRUE(UnpackEnabled());
    Deselect(1);
    EXPECT_TRUE(UnpackEnabled());
    Deselect(3);
    EXPECT_FALSE(UnpackEnabled());
}

TEST_F(Extraction, UnwritableSettingsFileDoesNotStopTheExtraction)
{
    WriteConfig("[HistoryDir]\r\n0=D:\\old\r\n");
    ASSERT_NO_FATAL_FAILURE(Start());
    // Read-only, and held open against writers (the attribute alone does not stop root under Wine).
    const std::string ini = folder_.File("Config.ini");
    SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_READONLY);
    // Sharing for reading alone keeps the file readable for the program while its attempts to
    // write fail.
    HANDLE lock = CreateFileA(ini.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    Select({0});
    Extract(folder_.File("locked"), false);
    // Kept in a variable so that the handle and the attribute are put back before an ASSERT can
    // leave the test.
    const bool ready = WaitStatus(TextId::Ready);
    CloseHandle(lock);
    SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(ready) << Status();
    EXPECT_NE(standin::RecordedCommandLine(folder_.path()).find(" -x "), std::string::npos);
    // The old entry is still key 0, which shows that the lock really kept the history from being
    // written.
    EXPECT_EQ(Profile(ini, "HistoryDir", "0"), "D:\\old");
}

TEST_F(Extraction, EveryRowSelectedExtractsAll)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // With the whole list selected the command ends in * instead of names. Row 3, whose name has a
    // double quote and is refused in a partial selection, is therefore no obstacle here.
    Select({0, 1, 2, 3});
    const std::string dest = folder_.File("all");
    Extract(dest, false);
    ASSERT_TRUE(WaitStatus(TextId::Ready)) << Status();
    char shortDest[MAX_PATH] = "";
    GetShortPathNameA(dest.c_str(), shortDest, sizeof shortDest);
    EXPECT_EQ(standin::RecordedCommandLine(folder_.path()),
              "\"" + folder_.File("Innounp.exe") + "\" -y -x -m -d\"" + shortDest + "\"  \"" + setup_ + "\" *");
}

TEST_F(Extraction, FailedRunNeverOpensExplorer)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // Switched after Start, so the listing has already succeeded and the extraction alone meets
    // the failing script.
    UseScript("fail.txt");
    Select({0, 1});
    Extract(folder_.File("failed"), true);
    // The runner reports the failure in a box; the status still goes back to ready.
    HWND box = nullptr;
    EXPECT_TRUE(WaitFor([&] { return (box = MessageBoxWindow()) != nullptr; }));
    // The box has to go before the status is awaited, as it holds up the end of the run.
    CloseBoxes();
    // Ready is said only after Explorer has been started, when the run asks for it.
    ASSERT_TRUE(WaitStatus(TextId::Ready)) << Status();
    // Shows that the unpacker did run with the extract switch; otherwise the missing Explorer
    // would prove nothing.
    EXPECT_NE(standin::RecordedCommandLine(folder_.path()).find(" -x "), std::string::npos);
    EXPECT_TRUE(OpenedExplorers().empty());
}

TEST_F(Extraction, SuccessfulRunOpensExplorerWhenAsked)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    Select({1});
    Extract(folder_.File("shown dir"), true);
    ASSERT_TRUE(WaitStatus(TextId::Ready)) << Status();
    // Checked once without waiting: Explorer is started before the status says ready, so it must
    // be there by now.
    EXPECT_FALSE(OpenedExplorers().empty()) << "no Explorer when the status says ready";
}

TEST_F(Extraction, MissingUnpackerIsReportedAfterHistoryAndFolder)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::string statusBefore = Status();
    // Removed after Start, because the listing needs the unpacker too.
    ASSERT_TRUE(DeleteFileA(folder_.File("Innounp.exe").c_str()));
    Select({0});
    const std::string dest = folder_.File("made anyway");
    Extract(dest, false);
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = MessageBoxWindow()) != nullptr; }));
    EXPECT_TRUE(dialogs::ShowsStatic(box, LangText(TextId::UnpackerMissing)));
    CloseBoxes();
    // The folder and the history entry exist although nothing was unpacked: both are made before
    // the unpacker is looked for.
    const DWORD attr = GetFileAttributesA(dest.c_str());
    EXPECT_TRUE(attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(Profile(folder_.File("Config.ini"), "HistoryDir", "0"), dest);
    EXPECT_EQ(Status(), statusBefore);
}

TEST_F(Extraction, NameWithDoubleQuoteIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // The listing has already left a command line here. If it is unchanged at the end, the
    // unpacker was not started again.
    const std::string before = standin::RecordedCommandLine(folder_.path());
    Select({0, 3});
    PostMessageA(program_->Window(), WM_COMMAND, MAKEWPARAM(ID_UNPACK, 0), 0);
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = MessageBoxWindow()) != nullptr; }));
    bool named = false;
    for (HWND s : remote::FindDescendants(box, "Static"))
        if (remote::Text(s).find("we\"ird.txt") != std::string::npos) named = true;
    EXPECT_TRUE(named);
    CloseBoxes();
    // A dialog would be the failure here, so the full second is always spent when the test passes;
    // the usual ten would only slow it down.
    EXPECT_EQ(WaitDestinationDialog(1000), nullptr);
    EXPECT_EQ(standin::RecordedCommandLine(folder_.path()), before);
}

TEST_F(Extraction, CancelledDialogChangesNothing)
{
    WriteConfig("[HistoryDir]\r\n0=D:\\old\r\n");
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::string before = standin::RecordedCommandLine(folder_.path());
    const std::string statusBefore = Status();
    Select({0});
    PostMessageA(program_->Window(), WM_COMMAND, MAKEWPARAM(ID_UNPACK, 0), 0);
    HWND dlg = WaitDestinationDialog();
    ASSERT_NE(dlg, nullptr);
    PostMessageA(GetDlgItem(dlg, IDCANCEL), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(dlg); }));
    // Answered once the command's handler has returned; one that went on to extract would have
    // saved the history and said so in the status bar before its runner answers.
    EXPECT_TRUE(Answers()) << "the program stays busy after the cancel";
    // Neither a command, nor a status text, nor a history entry may come from a cancelled dialog;
    // key 1 would exist if the old entry had been moved down.
    EXPECT_EQ(standin::RecordedCommandLine(folder_.path()), before);
    EXPECT_EQ(Status(), statusBefore);
    EXPECT_EQ(Profile(folder_.File("Config.ini"), "HistoryDir", "0"), "D:\\old");
    EXPECT_EQ(Profile(folder_.File("Config.ini"), "HistoryDir", "1"), "<none>");
}

TEST_F(Extraction, ClosingDuringTheRunEndsTheUnpackerThenTheProgramWithoutExplorer)
{
    // WindowState is left out on purpose of the check at the end: finding it there shows that the
    // program saved its settings on closing.
    WriteConfig("[Config]\r\nIsOpenDestDir=1\r\n");
    // The extraction prints a first line, then keeps the unpacker busy long past the close.
    standin::WriteScript(folder_.path(), "when -y -x\ntext Extracting files...\npause 5000\ntext done\nend\n"
                                         "when -v\nfile listing.txt\nend\n");
    ASSERT_NO_FATAL_FAILURE(Start());
    Select({0, 1, 2, 3});
    const std::string dest = folder_.File("half filled");
    Extract(dest, true);
    // Close only once the unpacker is recorded and really running; an earlier close would not test
    // the end of a run in progress.
    ASSERT_TRUE(WaitFor([&] {
        return standin::RecordedCommandLine(folder_.path()).find(" -x ") != std::string::npos &&
               standin::Running(folder_.File("Innounp.exe"));
    })) << standin::RecordedCommandLine(folder_.path());

    // The list menu's quit item.
    PostMessageA(program_->Window(), WM_COMMAND, MAKEWPARAM(ID_EXIT, 0), 0);
    int shown = 0;
    const DWORD took = dialogs::WaitForExit(program_->Process(), program_->Id(), 10000, shown);
    // The script pauses for 5000 ms, so an exit within 2000 ms means the program did not wait for
    // the unpacker to finish.
    EXPECT_LT(took, 2000u) << "the program was still there";
    EXPECT_EQ(shown, 0) << "a box came up";
    // The program's exit alone does not end a child process, so the unpacker is checked
    // separately.
    EXPECT_FALSE(standin::Running(folder_.File("Innounp.exe"))) << "the unpacker was left running";
    EXPECT_TRUE(OpenedExplorers().empty()) << "Explorer was opened on the half-filled folder";
    EXPECT_NE(Profile(folder_.File("Config.ini"), "Config", "WindowState"), "<none>") << "the settings were not saved";
}
