// The main window's commands: opening by dialog and by dropped files, saving the log, the
// on-top and log states and the placing of the parameter box, on a window made in this process
// whose program folder holds the stand-in unpacker.
#include "support/Dialogs.h"
#include "support/MainWindow.h"
#include "support/Remote.h"
#include "support/Standin.h"
#include "support/TestPaths.h"

#include "win/base/Files.h"
#include "win/base/AnsiText.h"
#include "win/base/WinText.h"
#include "win/language/LangUnit.h"
#include "win/mainwindow/Mainfrm.h"
#include "win/mainwindow/MainfrmIds.h"
#include "win/shell/Shell.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <dlgs.h>
#include <shlobj.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace quillon;
using testpaths::ReadFileBytes;
using testpaths::WriteFileBytes;

namespace {

void PressOk(HWND box) { PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK))); }
void PressCancel(HWND box) { PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }

// Answers the modal windows that come up on this thread while a command runs: each new one is
// recorded and handed to the next answer; one that no answer is left for is cancelled, and so
// is an answered one that is still open half a second later, so that no test hangs.
class ModalAnswers {
public:
    using Answer = std::function<void(HWND)>;
    struct Seen {
        std::string caption;
        std::string statics; // the texts of its static controls, joined
        LONG style = 0;
    };

    explicit ModalAnswers(std::vector<Answer> answers) : answers_(std::move(answers))
    {
        current_ = this;
        timer_ = SetTimer(nullptr, 0, 30, Tick);
    }
    ~ModalAnswers()
    {
        KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;

    std::vector<Seen> seen;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        if (!current_) return;
        for (HWND box : dialogs::OfThread(GetCurrentThreadId())) current_->Handle(box);
    }
    void Handle(HWND box)
    {
        auto known = handled_.find(box);
        if (known != handled_.end()) {
            if (++known->second == 16) PressCancel(box);
            return;
        }
        handled_.emplace(box, 0);
        Seen s;
        s.caption = WindowText(box);
        s.statics = dialogs::StaticText(box);
        s.style = GetWindowLongA(box, GWL_STYLE);
        seen.push_back(s);
        if (next_ < answers_.size()) {
            answers_[next_++](box);
        } else {
            PressCancel(box);
        }
    }

    static ModalAnswers* current_;
    UINT_PTR timer_ = 0;
    std::vector<Answer> answers_;
    size_t next_ = 0;
    std::map<HWND, int> handled_; // ticks seen since answered
};
ModalAnswers* ModalAnswers::current_ = nullptr;

// Types a name into a file dialog and confirms it.
ModalAnswers::Answer TypeFileName(const std::string& name)
{
    return [name](HWND dlg) {
        HWND field = GetDlgItem(dlg, cmb13);
        if (!field) field = GetDlgItem(dlg, edt1);
        SetWindowTextA(field, name.c_str());
        PressOk(dlg);
    };
}

// A drop handle as the shell makes it: DROPFILES and the names, each ended by a NUL, in
// movable global memory that DragFinish frees.
HDROP MakeDrop(const std::vector<std::string>& names)
{
    size_t size = sizeof(DROPFILES) + 1;
    for (const auto& n : names) size += n.size() + 1;
    HGLOBAL h = GlobalAlloc(GHND, size);
    auto* df = static_cast<DROPFILES*>(GlobalLock(h));
    df->pFiles = sizeof(DROPFILES);
    df->fWide = FALSE;
    char* p = reinterpret_cast<char*>(df) + sizeof(DROPFILES);
    for (const auto& n : names) {
        std::memcpy(p, n.data(), n.size());
        p += n.size() + 1;
    }
    GlobalUnlock(h);
    return static_cast<HDROP>(h);
}

const std::string kSeparator(53, '-');

// A listing of one file named `file` for the setup whose name holds `when`.
std::string ListingFor(const std::string& when, const std::string& file)
{
    return "when " + when + "\ntext ; Version detected: 5505\ntext Size        Time              Filename\ntext " +
           kSeparator + "\ntext           17  2009.01.01 00:00  {app}\\" + file + "\ntext " + kSeparator + "\nend\n";
}

class Commands : public MainWindowTest {
protected:
    Commands() : MainWindowTest("commands") {}
    void SetUp() override
    {
        standin::Install(folder_.path(), ListingFor("first.exe", "first.txt") + "when second.exe\ntext " +
                                             std::string("失败") + "\nend\n" + ListingFor("third.exe", "third.txt"));
        for (const char* n : {"first.exe", "second.exe", "third.exe"}) WriteFileBytes(folder_.File(n), "MZ");
        Start();
    }

    LRESULT Drop(const std::vector<std::string>& names, HDROP* handle = nullptr)
    {
        HDROP drop = MakeDrop(names);
        if (handle) *handle = drop;
        return SendMessageA(frm_->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    }
    // The command lines the stand-in was started with, in order.
    std::vector<std::string> Runs() { return standin::RecordedCommandLines(folder_.path()); }
    bool TopMost() { return (GetWindowLongA(frm_->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }
    bool LowerShown() { return (GetWindowLongA(frm_->Panes().LowerRight().Handle(), GWL_STYLE) & WS_VISIBLE) != 0; }
};

}

TEST_F(Commands, DroppedFilesAreOpenedInTurnAndAFailureDoesNotStopTheRest)
{
    const std::string first = folder_.File("first.exe"), second = folder_.File("second.exe"), third = folder_.File("third.exe");
    HDROP handle = nullptr;
    LRESULT result = 1;
    std::vector<std::string> captionsAtTheBox;
    {
        ModalAnswers answers({[&](HWND box) {
            captionsAtTheBox = Captions();
            PressOk(box);
        }});
        result = Drop({first, second, third}, &handle);
        ASSERT_EQ(answers.seen.size(), 1u) << "one failure message, for the second file";
        EXPECT_NE(answers.seen[0].statics.find(AnsiFromUtf8("失败")), std::string::npos) << answers.seen[0].statics;
        EXPECT_EQ(answers.seen[0].caption, LangText(TextId::Error));
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(captionsAtTheBox, std::vector<std::string>{"first.txt"}) << "the first file was listed before the second failed";

    const auto runs = Runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_NE(runs[0].find("first.exe"), std::string::npos) << runs[0];
    EXPECT_NE(runs[1].find("second.exe"), std::string::npos) << runs[1];
    EXPECT_NE(runs[2].find("third.exe"), std::string::npos) << runs[2];
    EXPECT_EQ(WindowText(frm_->Handle()), "Tarrowind - " + third) << "the window shows the last file";
    EXPECT_EQ(frm_->SetupPath(), third);
    EXPECT_EQ(Captions(), std::vector<std::string>{"third.txt"});
    EXPECT_EQ(GlobalFlags(handle), static_cast<UINT>(GMEM_INVALID_HANDLE)) << "the drop handle was released";
}

TEST_F(Commands, DroppedFolderAndLongNamesGoToTheListingWhole)
{
    // A hidden log pane stays empty: runs write nothing into it.
    frm_->MenuLogClick();
    ASSERT_FALSE(frm_->MenuLogChecked());

    ASSERT_EQ(Drop({folder_.path()}), 0);
    EXPECT_EQ(frm_->SetupPath(), folder_.path()) << "no test of the kind of item";
    ASSERT_EQ(Runs().size(), 1u);

    const std::string unpacker = "\"" + folder_.File("Innounp.exe") + "\" -v -m \"";
    // No such file: the system has no short form for it, and the listing names it long.
    const std::string longName = folder_.path() + "\\" + std::string(300 - folder_.path().size() - 1, 'n');
    ASSERT_EQ(longName.size(), 300u);
    ASSERT_EQ(Drop({longName}), 0);
    EXPECT_EQ(frm_->SetupPath(), longName) << "the whole dropped name";
    EXPECT_EQ(Runs().back(), unpacker + longName + "\"");
    EXPECT_EQ(WindowText(frm_->TxtLog()), "");

    frm_->MenuLogClick();
    ASSERT_EQ(Drop({folder_.File("first.exe")}), 0);
    EXPECT_NE(WindowText(frm_->TxtLog()).find("first.txt"), std::string::npos) << "shown again, the log takes the output";
}

TEST_F(Commands, ADroppedNameOf325BytesInNestedChineseFoldersReachesTheUnpackerWhole)
{
    // Five nested folders of Chinese names (two bytes a character in the ANSI text), filled up
    // with ASCII so that the whole name is 325 bytes.
    const std::string hanzi = AnsiFromUtf8("安装程序目录文件夹数据说明资料");
    const std::string file = "\\setup.exe";
    const size_t per = (325 - folder_.path().size() - file.size()) / 5;
    std::string name = folder_.path();
    for (size_t level = 0; level < 5; ++level) {
        std::string part = "\\";
        for (size_t i = 2 * level; part.size() + 2 <= per; i = (i + 2) % hanzi.size()) part += hanzi.substr(i, 2);
        if (level == 4) part.append(325 - file.size() - name.size() - part.size(), 'a');
        name += part;
        ASSERT_TRUE(CreateDirectoryA(name.c_str(), nullptr)) << name;
    }
    name += file;
    ASSERT_EQ(name.size(), 325u);
    WriteFileBytes(name, "MZ");
    const std::string unpacker = "\"" + folder_.File("Innounp.exe") + "\" -v -m \"";

    // The listing names the setup program by its short form, which the system gives for the
    // whole name.
    const std::string shortForm = ShortPathName(name);
    ASSERT_FALSE(shortForm.empty());
    char longForm[1024] = {};
    ASSERT_GT(GetLongPathNameA(shortForm.c_str(), longForm, sizeof longForm), 0u);
    ASSERT_EQ(longForm, name) << "the short form names the whole path";
    ASSERT_EQ(Drop({name}), 0);
    EXPECT_EQ(frm_->SetupPath(), name);
    EXPECT_EQ(Runs().back(), unpacker + shortForm + "\"") << "short form of the whole name";

    // Gone meanwhile, the file has no short form: the whole name goes as it was dropped.
    ASSERT_TRUE(DeleteFileA(name.c_str()));
    ASSERT_EQ(Drop({name}), 0);
    EXPECT_EQ(frm_->SetupPath(), name);
    EXPECT_EQ(Runs().back(), unpacker + name + "\"");
}

TEST_F(Commands, OpenDialogOpensTheChosenFile)
{
    const std::string first = folder_.File("first.exe");
    std::vector<std::string> filters;
    bool readOnlyBoxShown = true;
    {
        ModalAnswers answers({[&](HWND dlg) {
            filters = dialogs::ComboItems(GetDlgItem(dlg, cmb1));
            HWND readOnly = GetDlgItem(dlg, chx1);
            readOnlyBoxShown = readOnly && IsWindowVisible(readOnly);
            TypeFileName(first)(dlg);
        }});
        SendMessageA(frm_->Handle(), WM_COMMAND, MAKEWPARAM(ID_OPEN, BN_CLICKED), reinterpret_cast<LPARAM>(frm_->ToolBar()));
        ASSERT_EQ(answers.seen.size(), 1u);
        EXPECT_EQ(answers.seen[0].caption, AnsiFromUtf8("选择 Inno Setup 安装程序"));
        EXPECT_FALSE(answers.seen[0].style & WS_THICKFRAME) << "no sizable frame";
    }
    EXPECT_EQ(filters, (std::vector<std::string>{AnsiFromUtf8("Inno Setup EXE 文件 (*.exe)"), AnsiFromUtf8("所有文件 (*.*)")}));
    EXPECT_FALSE(readOnlyBoxShown);
    EXPECT_EQ(frm_->SetupPath(), first);
    EXPECT_EQ(Captions(), std::vector<std::string>{"first.txt"});
}

TEST_F(Commands, CancelledOpenDialogChangesNothing)
{
    {
        ModalAnswers answers({PressCancel});
        SendMessageA(frm_->Handle(), WM_COMMAND, MAKEWPARAM(ID_OPEN, 0), 0);
        EXPECT_EQ(answers.seen.size(), 1u);
    }
    EXPECT_EQ(frm_->SetupPath(), "");
    EXPECT_TRUE(Runs().empty());
    EXPECT_EQ(WindowText(frm_->Handle()), "Tarrowind");
}

TEST_F(Commands, SavedLogIsAnsiWithCrLfAndReplacesTheFileWithoutAsking)
{
    const std::string log = "line one\r\n" + AnsiFromUtf8("第二行");
    SetWindowTextA(frm_->TxtLog(), log.c_str());
    const std::string target = folder_.File("saved.log");
    WriteFileBytes(target, std::string(500, 'x'));
    std::vector<std::string> filters;
    {
        ModalAnswers answers({[&](HWND dlg) {
            filters = dialogs::ComboItems(GetDlgItem(dlg, cmb1));
            TypeFileName(folder_.File("saved"))(dlg);
        }});
        SendMessageA(frm_->Handle(), WM_COMMAND, MAKEWPARAM(ID_R_LOGSAVEAS, 0), 0);
        EXPECT_EQ(answers.seen.size(), 1u) << "no question before replacing";
    }
    EXPECT_EQ(filters, (std::vector<std::string>{AnsiFromUtf8("日志文件 (*.log)"), AnsiFromUtf8("文本文档 (*.txt)"),
                                                 AnsiFromUtf8("所有文件 (*.*)")}));
    EXPECT_EQ(ReadFileBytes(target), log + "\r\n") << "default extension log; every line ends in CR LF";
    EXPECT_EQ(WindowText(frm_->TxtLog()), log);
}

TEST_F(Commands, ALogFileThatCannotBeWrittenShowsTheErrorAndChangesNothing)
{
    const std::string log = "kept\r\n";
    SetWindowTextA(frm_->TxtLog(), log.c_str());
    const std::string target = folder_.File("locked.log");
    WriteFileBytes(target, "old");
    // Another program holds the file and lets nobody write to it.
    HANDLE lock = CreateFileA(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    {
        ModalAnswers answers({TypeFileName(target), PressOk});
        SendMessageA(frm_->Handle(), WM_COMMAND, MAKEWPARAM(ID_R_LOGSAVEAS, 0), 0);
        ASSERT_EQ(answers.seen.size(), 2u) << "the dialog, then the error";
        EXPECT_NE(answers.seen[1].statics.find("locked.log"), std::string::npos) << answers.seen[1].statics;
    }
    CloseHandle(lock);
    EXPECT_EQ(ReadFileBytes(target), "old");
    EXPECT_EQ(WindowText(frm_->TxtLog()), log);
    EXPECT_TRUE(IsWindow(frm_->Handle()));
}

TEST_F(Commands, OnTopAndLogStatesStayInStep)
{
    // A click on a check-style button flips it before its command arrives.
    auto button = [&](int id) {
        SendMessageA(frm_->ToolBar(), TB_CHECKBUTTON, id, MAKELPARAM(!frm_->ButtonPressed(id), 0));
        SendMessageA(frm_->Handle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(frm_->ToolBar()));
    };
    auto menu = [&](int id) { SendMessageA(frm_->Handle(), WM_COMMAND, MAKEWPARAM(id, 0), 0); };
    struct Step {
        const char* name;
        bool viaButton;
        bool onTop; // the on-top state after the step
        bool log;   // the log state after the step
    };
    const Step steps[] = {
        {"button: on top, log hidden", true, true, false},
        {"menu: normal, log shown (button then menu)", false, false, true},
        {"menu: on top, log hidden", false, true, false},
        {"menu again: normal, log shown", false, false, true},
        {"button: on top, log hidden", true, true, false},
        {"button again: normal, log shown", true, false, true},
    };
    for (const Step& s : steps) {
        if (s.viaButton) {
            button(ID_ONTOP);
            button(ID_LOG);
        } else {
            menu(ID_ONTOP);
            menu(ID_LOG);
        }
        EXPECT_EQ(frm_->MenuChecked(ID_ONTOP), s.onTop) << s.name;
        EXPECT_EQ(frm_->ButtonPressed(ID_ONTOP), s.onTop) << s.name;
        EXPECT_EQ(TopMost(), s.onTop) << s.name;
        EXPECT_EQ(frm_->MenuLogChecked(), s.log) << s.name;
        EXPECT_EQ(frm_->ButtonPressed(ID_LOG), s.log) << s.name;
        EXPECT_EQ(frm_->Panes().LowerVisible(), s.log) << s.name;
        EXPECT_EQ(LowerShown(), s.log) << s.name;
    }
}

TEST_F(Commands, ParameterBoxFollowsTheLabelAndTheOuterWidth)
{
    // A caption exactly 60 pixels wide in the label's font.
    HDC dc = GetDC(frm_->LbParam());
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(frm_->LbParam(), WM_GETFONT, 0, 0)));
    auto width = [&](const std::string& s) {
        SIZE ext{};
        GetTextExtentPoint32A(dc, s.c_str(), static_cast<int>(s.size()), &ext);
        return static_cast<int>(ext.cx);
    };
    std::string caption;
    for (char c = '!'; c <= '~' && caption.empty(); ++c) {
        const int w = width(std::string(1, c));
        if (w > 0 && 60 % w == 0 && width(std::string(static_cast<size_t>(60 / w), c)) == 60) caption.assign(static_cast<size_t>(60 / w), c);
    }
    SelectObject(dc, old);
    ReleaseDC(frm_->LbParam(), dc);
    ASSERT_FALSE(caption.empty()) << "no character divides 60 pixels in this font";

    SetWindowTextA(frm_->LbParam(), caption.c_str());
    SetWindowPos(frm_->Handle(), nullptr, 0, 0, 650, 500, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    frm_->FormResize();
    HWND panel = frm_->CommandPanel().Handle();
    const RECT lb = remote::RectIn(frm_->LbParam(), panel);
    const RECT cb = remote::RectIn(frm_->CBParamList(), panel);
    EXPECT_EQ(lb.left, 8);
    EXPECT_EQ(lb.right - lb.left, 60);
    EXPECT_EQ(cb.left, 78);
    EXPECT_EQ(cb.right - cb.left, 552) << "650 outer width - 78 - 20";
}
