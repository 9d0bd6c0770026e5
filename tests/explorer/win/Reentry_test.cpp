// Commands that come in while a run waits for the unpacker: they run inside the runner's pump,
// on a window made in this process whose program folder holds the stand-in unpacker.
#include "support/Dialogs.h"
#include "support/MainWindow.h"
#include "support/Remote.h"
#include "support/Standin.h"
#include "support/TestPaths.h"

#include "win/base/Files.h"
#include "win/base/AnsiText.h"
#include "win/base/WinText.h"
#include "win/mainwindow/Mainfrm.h"
#include "win/mainwindow/MainfrmIds.h"
#include "win/shell/Shell.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace quillon;
using dialogs::BoxAnswers;

namespace {

// Both rules around the rows are built from this one string, so the opening and closing lines of a
// listing have the same length.
const std::string kSeparator(53, '-');

// Gives the table of a listing with a single row, as script lines. For "first.txt" the row reads
// size 17 and name {app}\first.txt; the tests then look for the caption "first.txt" and a size
// that begins with "17 ".
std::string Rows(const std::string& file)
{
    return "text Size        Time              Filename\ntext " + kSeparator + "\ntext           17  2009.01.01 00:00  {app}\\" +
           file + "\ntext " + kSeparator + "\n";
}

// An extraction prints a first line, takes its time, then its last line "y"; first.exe prints
// its version line, then takes its time before its rows; second.exe and third.exe list at once;
// fail.exe fails after a first line; the usage text (the unpacker alone) takes its time too.
std::string Script()
{
    // The entries overlap: an extraction of second.exe has both " -x " and "second.exe" in its
    // command line, and every command line begins with the quoted unpacker path. They therefore go
    // from the narrow ones to the bare unpacker at the end. The time limits in the tests are
    // measured against the 2500 ms pauses: a run that ends in under 1800 or 2000 ms cannot have
    // sat through one.
    return "when  -x \ntext ; Version detected: 5505\ntext x\npause 2500\ntext y\nend\n"
           "when first.exe\ntext ; Version detected: 5505\npause 2500\n" + Rows("first.txt") + "end\n" +
           "when second.exe\ntext ; Version detected: 5505\n" + Rows("second.txt") + "end\n" +
           "when third.exe\ntext ; Version detected: 5505\n" + Rows("third.txt") + "end\n" +
           "when fail.exe\ntext 失败\npause 300\ntext more\nend\n"
           "when Innounp.exe\"\ntext Usage: innounp\npause 2500\ntext more usage\nend\n";
}

// Runs an action once, from inside the first message pump after it is armed in which ready()
// holds (always, when not given); the ticks before that run meanwhile().
class FromThePump {
public:
    // The functions are stored before the timer is set. They are static, so one object at a time
    // may be alive in the process: a second one would overwrite the functions of the first.
    FromThePump(UINT ms, std::function<void()> action, std::function<bool()> ready = {},
                std::function<void()> meanwhile = {})
    {
        action_ = std::move(action);
        ready_ = std::move(ready);
        meanwhile_ = std::move(meanwhile);
        // Without a window the id passed in is ignored and SetTimer gives back a new one, which
        // the destructor needs. The ticks come as WM_TIMER to this thread, so Tick runs only while
        // some loop here dispatches messages.
        timer_ = SetTimer(nullptr, 0, ms, Tick);
    }
    ~FromThePump()
    {
        // A WM_TIMER already in the queue outlives KillTimer. With the functions emptied, such a
        // late tick finds no action and returns. Emptying them also drops the lambdas' references
        // to locals of the test, which are about to go.
        KillTimer(nullptr, timer_);
        action_ = nullptr;
        ready_ = nullptr;
        meanwhile_ = nullptr;
    }
    FromThePump(const FromThePump&) = delete;
    FromThePump& operator=(const FromThePump&) = delete;

private:
    // A timer callback gets no pointer of the caller's, hence the static functions. While ready()
    // says no, the timer stays set and the question is asked again at the next tick.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD)
    {
        if (ready_ && !ready_()) {
            if (meanwhile_) meanwhile_();
            return;
        }
        // The timer is ended before the action starts, because the action may pump messages itself
        // and would otherwise be entered again by the next tick.
        KillTimer(nullptr, id);
        if (!action_) return;
        // The action is moved to a local and the static one set to empty, as a moved-from
        // std::function has no specified content. A tick inside the action then finds nothing to
        // run, and the function being carried out cannot be destroyed under its own feet.
        const std::function<void()> action = std::move(action_);
        action_ = nullptr;
        action();
    }
    static std::function<void()> action_;
    static std::function<bool()> ready_;
    static std::function<void()> meanwhile_;
    UINT_PTR timer_ = 0;
};
std::function<void()> FromThePump::action_;
std::function<bool()> FromThePump::ready_;
std::function<void()> FromThePump::meanwhile_;

// Runs an action once, from inside the first message pump that comes after it is armed.
class AtFirstPump : public FromThePump {
public:
    explicit AtFirstPump(std::function<void()> action) : FromThePump(10, std::move(action)) {}
};

// Confirms the destination dialog of this thread with a folder, then runs an action once from
// inside the run that follows.
class ExtractThenDuringTheRun : public FromThePump {
public:
    // The Unpack command first brings up a modal dialog, whose own loop dispatches the ticks.
    // While Running() is false each tick tries to confirm that dialog; once the run has begun, the
    // next tick in its pump carries out the action. The frame is held by reference, so it must
    // outlive this object.
    ExtractThenDuringTheRun(TFrmMain& frm, const std::string& destination, std::function<void()> action)
        : FromThePump(
              20, std::move(action), [&frm] { return frm.Runs().Flags().Running(); }, [destination] { Confirm(destination); })
    {
    }

private:
    // Does nothing when the dialog is not up yet; the next tick tries again.
    static void Confirm(const std::string& destination)
    {
        // EnumThreadWindows takes a plain function, so the lambda captures nothing and the folder
        // travels as LPARAM. The call is synchronous, which keeps the string's pointer valid
        // throughout.
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND w, LPARAM folder) -> BOOL {
                // "#32770" is the class of all standard dialogs, message boxes included. The combo
                // box looked for next tells the destination dialog from those.
                if (!IsWindowVisible(w) || remote::ClassName(w) != "#32770") return TRUE;
                const std::vector<HWND> combos = remote::FindDescendants(w, "ComboBox");
                if (combos.empty()) return TRUE;
                SendMessageA(combos[0], WM_SETTEXT, 0, folder);
                // Posted, so the dialog closes after the enumeration and this tick are over.
                // Posted messages are taken before WM_TIMER, so the click is handled ahead of the
                // next tick.
                PostMessageA(GetDlgItem(w, IDOK), BM_CLICK, 0, 0);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(destination.c_str()));
    }
};

class Reentry : public MainWindowTest {
public:
    Reentry() : MainWindowTest("reentry") {}
    void SetUp() override
    {
        // The unpacker and the setup files must be in place before Start(). The setup files hold
        // just the bytes "MZ"; what a listing shows for them comes from the script.
        standin::Install(folder_.path(), Script());
        for (const char* n : {"first.exe", "second.exe", "third.exe", "fail.exe"})
            testpaths::WriteFileBytes(folder_.File(n), "MZ");
        Start();
    }
    // The ways of opening and closing reach the window through the fixture.
    using MainWindowTest::frm_;

    // Sends what Explorer sends for one dropped file. The send returns after the window has
    // handled the drop, so when called from a tick the whole handling happens inside the runner's
    // pump.
    void Drop(const std::string& name)
    {
        // GHND fills the block with zeros. The two extra bytes thus end both the name and the list
        // of names, and the fWide field stays 0, which marks the names as ANSI.
        HGLOBAL h = GlobalAlloc(GHND, sizeof(DROPFILES) + name.size() + 2);
        auto* df = static_cast<DROPFILES*>(GlobalLock(h));
        df->pFiles = sizeof(DROPFILES);
        std::memcpy(reinterpret_cast<char*>(df) + sizeof(DROPFILES), name.data(), name.size());
        GlobalUnlock(h);
        SendMessageA(frm_->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(h), 0);
    }
    void Command(int id) { SendMessageA(frm_->Handle(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    // F11 released in the list, as the message loop hands it over.
    void F11()
    {
        MSG up{};
        up.hwnd = frm_->ListView();
        up.message = WM_KEYUP;
        up.wParam = VK_F11;
        // Bits 31 and 30 mark a key going up that was down before; the low word is a repeat count
        // of 1.
        up.lParam = static_cast<LPARAM>(0xC0000001);
        frm_->PreTranslateMessage(up);
    }
    void SelectAll()
    {
        LVITEMA all{};
        all.stateMask = all.state = LVIS_SELECTED;
        // Item -1 applies the state to every row of the list at once.
        SendMessageA(frm_->ListView(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&all));
    }
    // The command lines the stand-in was started with, first first.
    std::vector<std::string> Runs() const { return standin::RecordedCommandLines(folder_.path()); }
    // Those of them from `from` on, each shortened to its part behind the unpacker's path.
    std::vector<std::string> RunsFrom(size_t from) const
    {
        // The recorded lines start with the quoted path. A listing is shortened to something like
        // ' -v -m "..."', and the unpacker started alone to an empty string. A line that starts
        // otherwise is kept whole, so that a failed check shows it.
        const std::string unpacker = "\"" + folder_.File("Innounp.exe") + "\"";
        std::vector<std::string> tails;
        const std::vector<std::string> all = Runs();
        for (size_t i = from; i < all.size(); ++i)
            tails.push_back(all[i].rfind(unpacker, 0) == 0 ? all[i].substr(unpacker.size()) : all[i]);
        return tails;
    }
    std::string Log() { return WindowText(frm_->TxtLog()); }
    // The command of the recent-file entry that names `path`; 0 when none does.
    int HistoryCommand(const std::string& path)
    {
        // The entry is searched for the path rather than compared with it, so text around the path
        // does no harm.
        HMENU menu = frm_->HistoryMenu();
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            char text[512] = {};
            GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            if (std::string(text).find(path) != std::string::npos) return static_cast<int>(GetMenuItemID(menu, i));
        }
        return 0;
    }
    std::string WindowCaption()
    {
        char buf[1024] = {};
        GetWindowTextA(frm_->Handle(), buf, sizeof buf);
        return buf;
    }
    // Whether a process of this folder's Innounp.exe still runs.
    bool ChildAlive() const { return standin::Running(folder_.File("Innounp.exe")); }
    // The close that waited for the run below it: carried out now, the window goes with its
    // settings saved.
    void CloseWaitedForTheRun(const char* way)
    {
        ASSERT_TRUE(frm_->ClosePending()) << way;
        frm_->PerformPendingClose();
        EXPECT_EQ(frm_->Handle(), nullptr) << way;
        EXPECT_NE(GetFileAttributesA(folder_.File("Config.ini").c_str()), INVALID_FILE_ATTRIBUTES)
            << way << ": settings not saved";
        frm_.reset();
    }
};

// The second open arrives while first.exe sits in its pause, before its rows are printed.
// OpenSetup(first) returns only when the listing of second.exe is over too, so everything can be
// checked right after it.
TEST_F(Reentry, AnOpenDuringAListingStopsItThenOpens)
{
    struct Way {
        const char* name;
        std::function<void(Reentry&, const std::string&)> open;
    };
    const std::vector<Way> ways = {
        {"dropped file", [](Reentry& t, const std::string& path) { t.Drop(path); }},
        {"recent-file menu", [](Reentry& t, const std::string& path) { t.Command(t.HistoryCommand(path)); }},
        {"open dialog", [](Reentry& t, const std::string&) { t.Command(ID_OPEN); }},
    };
    const std::string first = folder_.File("first.exe"), second = folder_.File("second.exe");
    for (const Way& way : ways) {
        // Each way starts from an empty view. The path then has to be in the recent files for the
        // menu way, and in the box answers for the open dialog, since that way passes no path
        // itself.
        frm_->tbCloseClick();
        frm_->AddToFileHistory(second);
        BoxAnswers answers(second);
        const size_t before = Runs().size();
        const DWORD start = GetTickCount();
        {
            AtFirstPump open([&] { way.open(*this, second); });
            frm_->OpenSetup(first);
        }
        // first.exe alone would take at least 2500 ms, so staying under 1800 shows it was ended
        // early.
        EXPECT_LT(GetTickCount() - start, 1800u) << way.name << ": the first listing was not stopped";
        const std::vector<std::string> runs = RunsFrom(before);
        ASSERT_EQ(runs.size(), 2u) << way.name;
        EXPECT_NE(runs[0].find("first.exe"), std::string::npos) << way.name << ": " << runs[0];
        EXPECT_NE(runs[1].find("second.exe"), std::string::npos) << way.name << ": " << runs[1];
        EXPECT_EQ(answers.Boxes(), 0) << way.name;
        EXPECT_EQ(Captions(), std::vector<std::string>{"second.txt"}) << way.name << ": the first run's rows came back";
        // The check above does not end the test when it fails, so the cell is read only if there
        // is a row.
        if (Captions().size() == 1) {
            EXPECT_EQ(SubItem(0, 1).rfind("17 ", 0), 0u) << way.name << ": size of the row read as " << SubItem(0, 1);
        }
        EXPECT_EQ(WindowCaption(), "Tarrowind - " + second) << way.name;
        EXPECT_EQ(frm_->SetupPath(), second) << way.name;
        EXPECT_FALSE(frm_->Runs().Flags().Running()) << way.name;
        EXPECT_FALSE(ChildAlive()) << way.name;
    }
}

// The Close command stops the listing, but its run is still on the stack when the drop comes in
// the same tick. The drop must be opened once that run has unwound, and must not be lost with the
// close.
TEST_F(Reentry, CloseCommandThenAnOpenStopsTheFirstListing)
{
    const std::string second = folder_.File("second.exe");
    const DWORD start = GetTickCount();
    {
        AtFirstPump open([&] {
            Command(ID_CLOSE);
            Drop(second);
        });
        frm_->OpenSetup(folder_.File("first.exe"));
    }
    EXPECT_LT(GetTickCount() - start, 1800u) << "the stopped listing ran on to its end";
    EXPECT_EQ(Captions(), std::vector<std::string>{"second.txt"});
    EXPECT_EQ(WindowCaption(), "Tarrowind - " + second);
    EXPECT_FALSE(ChildAlive());
}

// The drop leaves an open waiting for the listing to end, and the close that follows must cancel
// it: one command line is recorded, that of first.exe. The window itself goes later, when the run
// below it has returned.
TEST_F(Reentry, CloseAfterAnOpenDuringAListingOpensNothingMore)
{
    struct Way {
        const char* name;
        std::function<void(Reentry&)> close;
    };
    const std::vector<Way> ways = {
        {"title bar", [](Reentry& t) { PostMessageA(t.frm_->Handle(), WM_CLOSE, 0, 0); }},
        {"tbExit", [](Reentry& t) { PostMessageA(t.frm_->Handle(), WM_COMMAND, MAKEWPARAM(ID_EXIT, 0), 0); }},
        {"Alt+F4", [](Reentry& t) { PostMessageA(t.frm_->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const Way& way : ways) {
        // The round before ended with its window closed and released; the first round uses the one
        // from SetUp.
        if (!frm_) {
            ASSERT_NO_FATAL_FAILURE(MakeWindow());
        }
        const size_t before = Runs().size();
        BoxAnswers answers;
        const DWORD start = GetTickCount();
        {
            AtFirstPump open([&] {
                Drop(folder_.File("second.exe"));
                way.close(*this);
            });
            frm_->OpenSetup(folder_.File("first.exe"));
        }
        EXPECT_EQ(answers.Boxes(), 0) << way.name;
        EXPECT_TRUE(frm_->Runs().Flags().AbortAsked()) << way.name << ": the close did not reach the run";
        EXPECT_LT(GetTickCount() - start, 1800u) << way.name << ": the listing went on after the close";
        EXPECT_EQ(RunsFrom(before), std::vector<std::string>{" -v -m \"" + ShortPathName(folder_.File("first.exe")) + "\""})
            << way.name << ": the open that waited for the listing ran although the window closes";
        EXPECT_TRUE(Captions().empty()) << way.name;
        EXPECT_FALSE(ChildAlive()) << way.name;
        ASSERT_NO_FATAL_FAILURE(CloseWaitedForTheRun(way.name));
    }
}

// The two commands are tried inside three kinds of run. The row stays selected so that Unpack
// would have something to extract; were it not refused, it would show as a second command line or
// as an extra box.
TEST_F(Reentry, HelpAndExtractStartNothingWhileARunGoes)
{
    frm_->OpenSetup(folder_.File("second.exe"));
    ASSERT_EQ(Captions(), std::vector<std::string>{"second.txt"});
    SelectAll();
    const auto helpAndExtract = [this] {
        Command(ID_HELP);
        Command(ID_UNPACK);
        Command(ID_UNPACK);
    };
    struct Way {
        const char* name;
        std::function<void()> run; // starts the run, in whose pump the two commands come
        std::string tail;          // the start of what the one run recorded shows behind the unpacker's path
        int boxes;                 // the run's own: the usage text's
    };
    const std::string out = folder_.File("out");
    const std::vector<Way> ways = {
        {"during the usage text", [&] { AtFirstPump during(helpAndExtract); Command(ID_HELP); }, "", 1},
        {"during an extraction",
         [&] { ExtractThenDuringTheRun during(*frm_, out, helpAndExtract); Command(ID_UNPACK); }, " -y -x -m", 0},
        {"during a listing of the rows there are",
         [&] { AtFirstPump during(helpAndExtract); frm_->OpenSetup(folder_.File("second.exe")); }, " -v -m", 0},
    };
    // The rows are selected again in each round, because a listing fills the list anew.
    for (const Way& way : ways) {
        SelectAll();
        const size_t before = Runs().size();
        BoxAnswers answers;
        way.run();
        EXPECT_EQ(answers.Boxes(), way.boxes) << way.name << ": a box or the destination dialog came up";
        const std::vector<std::string> runs = RunsFrom(before);
        ASSERT_EQ(runs.size(), 1u) << way.name << ": a second unpacker was started";
        // Every string starts with an empty one, so the prefix test would pass whatever was
        // recorded. For the usage text the command line is compared whole instead.
        if (way.tail.empty()) {
            EXPECT_EQ(runs[0], "") << way.name;
        } else {
            EXPECT_EQ(runs[0].rfind(way.tail, 0), 0u) << way.name << ": " << runs[0];
        }
        EXPECT_FALSE(frm_->Runs().Flags().Running()) << way.name;
        EXPECT_FALSE(ChildAlive()) << way.name;
    }
}

// Calls the runner from within its own pump. The inner call must return an empty string at once,
// start no process and leave the outcome of the outer run alone: fail.exe fails, is reported in
// one box, and still counts as failed.
TEST_F(Reentry, ARunAskedForInsideARunStartsNothing)
{
    BoxAnswers answers;
    const std::string unpacker = "\"" + folder_.File("Innounp.exe") + "\" -v -m ";
    // The starting text tells an inner call that never happened from one that was refused and gave
    // back "".
    std::string nested = "<not run>";
    {
        AtFirstPump inside([&] { nested = frm_->RunUnpacker(unpacker + "\"" + folder_.File("second.exe") + "\"", false); });
        frm_->RunUnpacker(unpacker + "\"" + folder_.File("fail.exe") + "\"", false);
    }
    EXPECT_EQ(nested, "");
    EXPECT_EQ(RunsFrom(0), std::vector<std::string>{" -v -m \"" + folder_.File("fail.exe") + "\""});
    EXPECT_EQ(answers.Boxes(), 1) << "the failure is reported once";
    EXPECT_FALSE(frm_->Runs().Flags().LastRunOk()) << "the failed run counts as a success";
    EXPECT_FALSE(frm_->Runs().Flags().Running());
}

// Unlike a listing, an extraction is not stopped by an open. The path is noted in the log and
// opened after the extraction's end; with several opens each is noted, but only the last is
// listed. So after the drops of first.exe and third.exe there are two notes and two runs: the
// extraction and the listing of third.exe.
TEST_F(Reentry, AnOpenDuringAnExtractionWaitsForItsEnd)
{
    ASSERT_TRUE(frm_->MenuLogChecked());
    const std::string first = folder_.File("first.exe"), third = folder_.File("third.exe"), fail = folder_.File("fail.exe");
    // The log's words for "extracting, will open when the extraction ends:". They are converted to
    // the ANSI code page because they are joined with a path and looked up in the ANSI log text.
    const std::string note = AnsiFromUtf8("正在提取，提取结束后打开：");
    struct Way {
        const char* name;
        std::function<void(Reentry&)> open;
        std::vector<std::string> noted;   // the opens the log says wait
        std::string opened;               // the setup program listed after the extraction
        std::vector<std::string> rows;
        int boxes;
    };
    const std::vector<Way> ways = {
        {"dropped file", [&](Reentry& t) { t.Drop(third); }, {third}, third, {"third.txt"}, 0},
        {"F11", [](Reentry& t) { t.F11(); }, {third}, third, {"third.txt"}, 0},
        {"recent-file menu", [&](Reentry& t) { t.Command(t.HistoryCommand(third)); }, {third}, third, {"third.txt"}, 0},
        {"open dialog", [](Reentry& t) { t.Command(ID_OPEN); }, {third}, third, {"third.txt"}, 0},
        {"two drops: the last one asked wins", [&](Reentry& t) { t.Drop(first); t.Drop(third); },
         {first, third}, third, {"third.txt"}, 0},
        {"a drop whose listing fails", [&](Reentry& t) { t.Drop(fail); }, {fail}, fail, {}, 1},
    };
    for (const Way& way : ways) {
        frm_->OpenSetup(folder_.File("second.exe"));
        ASSERT_EQ(Captions(), std::vector<std::string>{"second.txt"}) << way.name;
        frm_->AddToFileHistory(third);
        SelectAll();
        // Several ways note the same path, so the log is emptied to keep a note of an earlier
        // round from being found.
        frm_->RCleanLogClick();
        const size_t before = Runs().size();
        BoxAnswers answers(third);
        const DWORD start = GetTickCount();
        {
            ExtractThenDuringTheRun open(*frm_, folder_.File("out"), [&] { way.open(*this); });
            Command(ID_UNPACK);
        }
        // The full extraction takes at least its 2500 ms pause; anything under 2000 means it was
        // stopped.
        EXPECT_GE(GetTickCount() - start, 2000u) << way.name << ": the extraction was cut short";
        const std::vector<std::string> runs = RunsFrom(before);
        ASSERT_EQ(runs.size(), 2u) << way.name;
        EXPECT_EQ(runs[0].rfind(" -y -x -m", 0), 0u) << way.name << ": " << runs[0];
        // Only the name behind the last backslash is looked for, such as "third.exe", since the
        // folder may be written in its short form on the command line.
        EXPECT_NE(runs[1].find(way.opened.substr(way.opened.rfind('\\') + 1)), std::string::npos)
            << way.name << ": " << runs[1];

        const std::string log = Log();
        // The extraction's last line, "y" on a line of its own, marks its end in the log. Notes
        // must stand before this position.
        const size_t end = log.find("\r\ny\r\n");
        EXPECT_NE(end, std::string::npos) << way.name << ": the extraction did not print its last line\n" << log;
        size_t at = 0;
        for (const std::string& path : way.noted) {
            const size_t line = log.find(note + path + "\r\n", at);
            ASSERT_NE(line, std::string::npos) << way.name << ": no word in the log on " << path << "\n" << log;
            EXPECT_TRUE(line == 0 || log.compare(line - 2, 2, "\r\n") == 0) << way.name << ": the note is no line of its own";
            EXPECT_LT(line, end) << way.name << ": the note came after the extraction";
            // The next search starts behind this note, so the notes have to come in the order of
            // the opens.
            at = line + 1;
        }
        EXPECT_GT(log.find(AnsiFromUtf8("命令：") + "\"" + folder_.File("Innounp.exe") + "\" -v -m", end == std::string::npos ? 0 : end),
                  end)
            << way.name << ": the listing did not follow the extraction\n" << log;
        EXPECT_EQ(Captions(), way.rows) << way.name;
        EXPECT_EQ(answers.Boxes(), way.boxes) << way.name;
        EXPECT_EQ(frm_->SetupPath(), way.opened) << way.name;
        EXPECT_FALSE(frm_->Runs().Flags().Running()) << way.name;
        EXPECT_FALSE(ChildAlive()) << way.name;
    }
}

// The Close command, unlike an open, does end an extraction. A stopped extraction must not pass
// for a finished one: the run counts as failed, the status is empty and no folder is opened.
TEST_F(Reentry, TheCloseCommandDuringAnExtractionStopsItAndNothingCallsItDone)
{
    frm_->OpenSetup(folder_.File("second.exe"));
    ASSERT_EQ(Captions(), std::vector<std::string>{"second.txt"});
    SelectAll();
    // With this option off no Explorer would be expected anyway, and the check at the end would
    // show nothing.
    frm_->SetOpenDestDir(true);
    // Explorer processes that were there before are remembered, so that only new ones are counted
    // and ended below.
    const std::vector<DWORD> explorersBefore = remote::ChildrenNamed(GetCurrentProcessId(), "explorer.exe");
    const size_t before = Runs().size();
    const DWORD start = GetTickCount();
    {
        ExtractThenDuringTheRun stop(*frm_, folder_.File("out"), [&] { Command(ID_CLOSE); });
        Command(ID_UNPACK);
    }
    EXPECT_LT(GetTickCount() - start, 2000u) << "the extraction went on after the Close command";
    const std::vector<std::string> runs = RunsFrom(before);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].rfind(" -y -x -m", 0), 0u) << runs[0];
    EXPECT_FALSE(ChildAlive());
    EXPECT_FALSE(frm_->Runs().Flags().LastRunOk());
    char status[256] = {};
    SendMessageA(frm_->StatusBar(), SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(status));
    EXPECT_STREQ(status, "") << "the status says more than the emptied view";
    std::vector<DWORD> opened;
    for (DWORD id : remote::ChildrenNamed(GetCurrentProcessId(), "explorer.exe"))
        if (std::find(explorersBefore.begin(), explorersBefore.end(), id) == explorersBefore.end()) {
            opened.push_back(id);
            if (HANDLE h = OpenProcess(PROCESS_TERMINATE, FALSE, id)) {
                TerminateProcess(h, 0);
                CloseHandle(h);
            }
        }
    EXPECT_TRUE(opened.empty()) << "Explorer was opened on the stopped extraction's folder";
}

// A close during an extraction ends the unpacker but keeps the window until the run has returned,
// as the run's code still uses it. The pending close is then carried out by hand.
TEST_F(Reentry, CloseDuringAnExtractionEndsTheRunThenTheWindow)
{
    struct Way {
        const char* name;
        // ID_EXIT with a high word of 0 is a menu command, with 1 an accelerator key.
        WPARAM command; // 0: the title bar's close
    };
    const Way ways[] = {
        {"title bar", 0},
        {"tbExit", MAKEWPARAM(ID_EXIT, 0)},
        {"Ctrl+X of the list's menu", MAKEWPARAM(ID_EXIT, 1)},
    };
    for (const Way& way : ways) {
        if (!frm_) {
            ASSERT_NO_FATAL_FAILURE(MakeWindow());
        }
        // The file is removed first, so finding it after the close proves that this round saved
        // the settings.
        DeleteFileA(folder_.File("Config.ini").c_str());
        frm_->OpenSetup(folder_.File("second.exe"));
        ASSERT_EQ(Captions(), std::vector<std::string>{"second.txt"}) << way.name;
        SelectAll();
        const DWORD start = GetTickCount();
        {
            // The block ends before the window is released below; the object's ready() refers to
            // *frm_ and must be gone by then.
            ExtractThenDuringTheRun close(*frm_, folder_.File("out"), [&] {
                if (way.command)
                    PostMessageA(frm_->Handle(), WM_COMMAND, way.command, 0);
                else
                    PostMessageA(frm_->Handle(), WM_CLOSE, 0, 0);
            });
            Command(ID_UNPACK);
        }
        EXPECT_NE(standin::RecordedCommandLine(folder_.path()).find(" -x "), std::string::npos) << way.name;
        EXPECT_TRUE(frm_->Runs().Flags().AbortAsked()) << way.name;
        EXPECT_LT(GetTickCount() - start, 2400u) << way.name << ": the extraction went on after the close";
        EXPECT_FALSE(ChildAlive()) << way.name;
        ASSERT_NE(frm_->Handle(), nullptr) << way.name << ": the window went while the run was below";
        ASSERT_NO_FATAL_FAILURE(CloseWaitedForTheRun(way.name));
    }
}

}
