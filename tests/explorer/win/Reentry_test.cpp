// Commands that come in while a run waits for the unpacker: they run inside the runner's pump,
// on a window made in this process whose program folder holds the stand-in unpacker.
#include "support/MainWindow.h"
#include "support/Remote.h"
#include "support/Standin.h"
#include "support/TestPaths.h"

#include "win/Mainfrm.h"
#include "win/MainfrmIds.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <dlgs.h>
#include <shlobj.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace quillon;

namespace {

const std::string kSeparator(53, '-');

std::string Rows(const std::string& file)
{
    return "text Size        Time              Filename\ntext " + kSeparator + "\ntext           17  2009.01.01 00:00  {app}\\" +
           file + "\ntext " + kSeparator + "\n";
}

// first.exe prints its version line, then takes its time before its rows; second.exe lists at
// once; fail.exe fails after a first line.
std::string Script()
{
    return "when  -x \ntext ; Version detected: 5505\ntext x\npause 2500\ntext y\nend\n"
           "when first.exe\ntext ; Version detected: 5505\npause 2500\n" + Rows("first.txt") + "end\n" +
           "when second.exe\ntext ; Version detected: 5505\n" + Rows("second.txt") + "end\n" +
           "when fail.exe\ntext 失败\npause 300\ntext more\nend\n";
}

// Runs an action once, from inside the first message pump after it is armed in which ready()
// holds (always, when not given); the ticks before that run meanwhile().
class FromThePump {
public:
    FromThePump(UINT ms, std::function<void()> action, std::function<bool()> ready = {},
                std::function<void()> meanwhile = {})
    {
        action_ = std::move(action);
        ready_ = std::move(ready);
        meanwhile_ = std::move(meanwhile);
        timer_ = SetTimer(nullptr, 0, ms, Tick);
    }
    ~FromThePump()
    {
        KillTimer(nullptr, timer_);
        action_ = nullptr;
        ready_ = nullptr;
        meanwhile_ = nullptr;
    }
    FromThePump(const FromThePump&) = delete;
    FromThePump& operator=(const FromThePump&) = delete;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD)
    {
        if (ready_ && !ready_()) {
            if (meanwhile_) meanwhile_();
            return;
        }
        KillTimer(nullptr, id);
        if (!action_) return;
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

// Answers the modal boxes of this thread: a file dialog gets `fileName` typed and confirmed,
// any other box is cancelled.
class BoxAnswers {
public:
    explicit BoxAnswers(std::string fileName = {})
    {
        fileName_ = std::move(fileName);
        boxes_ = 0;
        timer_ = SetTimer(nullptr, 0, 50, Tick);
    }
    ~BoxAnswers() { KillTimer(nullptr, timer_); }
    BoxAnswers(const BoxAnswers&) = delete;
    BoxAnswers& operator=(const BoxAnswers&) = delete;
    int Boxes() const { return boxes_; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND w, LPARAM) -> BOOL {
                if (!IsWindowVisible(w) || remote::ClassName(w) != "#32770") return TRUE;
                HWND field = GetDlgItem(w, cmb13);
                if (!field) field = GetDlgItem(w, edt1);
                if (field && !fileName_.empty()) {
                    SetWindowTextA(field, fileName_.c_str());
                    PostMessageA(w, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(w, IDOK)));
                } else {
                    ++boxes_;
                    PostMessageA(w, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                }
                return TRUE;
            },
            0);
    }
    static std::string fileName_;
    static int boxes_;
    UINT_PTR timer_ = 0;
};
std::string BoxAnswers::fileName_;
int BoxAnswers::boxes_ = 0;

// Confirms the destination dialog of this thread with a folder, then runs an action once from
// inside the run that follows.
class ExtractThenDuringTheRun : public FromThePump {
public:
    ExtractThenDuringTheRun(TFrmMain& frm, const std::string& destination, std::function<void()> action)
        : FromThePump(
              20, std::move(action), [&frm] { return frm.running; }, [destination] { Confirm(destination); })
    {
    }

private:
    static void Confirm(const std::string& destination)
    {
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND w, LPARAM folder) -> BOOL {
                if (!IsWindowVisible(w) || remote::ClassName(w) != "#32770") return TRUE;
                const std::vector<HWND> combos = remote::FindDescendants(w, "ComboBox");
                if (combos.empty()) return TRUE;
                SendMessageA(combos[0], WM_SETTEXT, 0, folder);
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
        standin::Install(folder_.path(), Script());
        for (const char* n : {"first.exe", "second.exe", "fail.exe"}) testpaths::WriteFileBytes(folder_.File(n), "MZ");
        Start();
    }
    // The ways of opening and closing reach the window through the fixture.
    using MainWindowTest::frm_;

    void Drop(const std::string& name)
    {
        HGLOBAL h = GlobalAlloc(GHND, sizeof(DROPFILES) + name.size() + 2);
        auto* df = static_cast<DROPFILES*>(GlobalLock(h));
        df->pFiles = sizeof(DROPFILES);
        std::memcpy(reinterpret_cast<char*>(df) + sizeof(DROPFILES), name.data(), name.size());
        GlobalUnlock(h);
        SendMessageA(frm_->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(h), 0);
    }
    void Command(int id) { SendMessageA(frm_->Handle(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    // The command of the recent-file entry that names `path`; 0 when none does.
    int HistoryCommand(const std::string& path)
    {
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

TEST_F(Reentry, SecondOpenDuringAListingOwnsTheView)
{
    struct Way {
        const char* name;
        std::function<void(Reentry&, const std::string&)> open;
    };
    const std::vector<Way> ways = {
        {"dropped file", [](Reentry& t, const std::string& path) { t.Drop(path); }},
        {"recent-file menu", [](Reentry& t, const std::string& path) { t.Command(t.HistoryCommand(path)); }},
        {"open dialog", [](Reentry& t, const std::string&) { t.Command(ID_TB_OPEN); }},
    };
    const std::string first = folder_.File("first.exe"), second = folder_.File("second.exe");
    for (const Way& way : ways) {
        frm_->tbCloseClick();
        frm_->AddToFileHistory(second);
        BoxAnswers answers(second);
        {
            AtFirstPump open([&] { way.open(*this, second); });
            frm_->OpenSetup(first);
        }
        EXPECT_EQ(answers.Boxes(), 0) << way.name;
        EXPECT_EQ(Captions(), std::vector<std::string>{"second.txt"}) << way.name << ": the first run's rows came back";
        if (Captions().size() == 1) {
            EXPECT_EQ(SubItem(0, 1).rfind("17 ", 0), 0u) << way.name << ": size of the row read as " << SubItem(0, 1);
        }
        EXPECT_EQ(WindowCaption(), "Tarrowind - " + second) << way.name;
        EXPECT_EQ(frm_->SetupPath, second) << way.name;
        EXPECT_FALSE(frm_->running) << way.name;
        EXPECT_FALSE(ChildAlive()) << way.name;
    }
}

TEST_F(Reentry, CloseCommandThenAnOpenStopsTheFirstListing)
{
    const std::string second = folder_.File("second.exe");
    const DWORD start = GetTickCount();
    {
        AtFirstPump open([&] {
            Command(ID_TB_CLOSE);
            Drop(second);
        });
        frm_->OpenSetup(folder_.File("first.exe"));
    }
    EXPECT_LT(GetTickCount() - start, 1800u) << "the stopped listing ran on to its end";
    EXPECT_EQ(Captions(), std::vector<std::string>{"second.txt"});
    EXPECT_EQ(WindowCaption(), "Tarrowind - " + second);
    EXPECT_FALSE(ChildAlive());
}

TEST_F(Reentry, CloseAfterANestedOpenStillEndsTheFirstRun)
{
    struct Way {
        const char* name;
        std::function<void(Reentry&)> close;
    };
    const std::vector<Way> ways = {
        {"title bar", [](Reentry& t) { PostMessageA(t.frm_->Handle(), WM_CLOSE, 0, 0); }},
        {"tbExit", [](Reentry& t) { PostMessageA(t.frm_->Handle(), WM_COMMAND, MAKEWPARAM(ID_TB_EXIT, 0), 0); }},
    };
    for (const Way& way : ways) {
        if (!frm_) {
            ASSERT_NO_FATAL_FAILURE(MakeWindow());
        }
        const std::string second = folder_.File("second.exe");
        BoxAnswers answers;
        const DWORD start = GetTickCount();
        {
            AtFirstPump open([&] {
                Drop(second);
                // The extraction does nothing while a run is in progress, the first one included.
                LVITEMA all{};
                all.stateMask = all.state = LVIS_SELECTED;
                SendMessageA(frm_->ListView, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&all));
                Command(ID_TB_UNPACK);
                way.close(*this);
            });
            frm_->OpenSetup(folder_.File("first.exe"));
        }
        EXPECT_EQ(answers.Boxes(), 0) << way.name << ": the extraction asked for a destination during the run";
        EXPECT_TRUE(frm_->abort) << way.name << ": the close did not reach the first run";
        EXPECT_LT(GetTickCount() - start, 1800u) << way.name << ": the first run went on after the close";
        EXPECT_EQ(Captions(), std::vector<std::string>{"second.txt"}) << way.name;
        EXPECT_FALSE(ChildAlive()) << way.name;
        ASSERT_NO_FATAL_FAILURE(CloseWaitedForTheRun(way.name));
    }
}

TEST_F(Reentry, FailedRunAfterANestedSuccessIsNoSuccess)
{
    BoxAnswers answers;
    const std::string unpacker = "\"" + folder_.File("Innounp.exe") + "\" -v -m ";
    bool nestedOk = false;
    {
        AtFirstPump nested([&] {
            frm_->RunUnpacker(unpacker + "\"" + folder_.File("second.exe") + "\"", false);
            nestedOk = frm_->LastRunOk;
        });
        frm_->RunUnpacker(unpacker + "\"" + folder_.File("fail.exe") + "\"", false);
    }
    EXPECT_TRUE(nestedOk);
    EXPECT_EQ(answers.Boxes(), 1) << "the failure is reported once";
    EXPECT_FALSE(frm_->LastRunOk) << "the failed run counts as a success";
    EXPECT_FALSE(frm_->running);
}


TEST_F(Reentry, CloseDuringAnExtractionEndsTheRunThenTheWindow)
{
    struct Way {
        const char* name;
        WPARAM command; // 0: the title bar's close
    };
    const Way ways[] = {
        {"title bar", 0},
        {"tbExit", MAKEWPARAM(ID_TB_EXIT, 0)},
        {"Ctrl+X of the list's menu", MAKEWPARAM(ID_MENU_EXIT, 1)},
    };
    for (const Way& way : ways) {
        if (!frm_) {
            ASSERT_NO_FATAL_FAILURE(MakeWindow());
        }
        DeleteFileA(folder_.File("Config.ini").c_str());
        frm_->OpenSetup(folder_.File("second.exe"));
        ASSERT_EQ(Captions(), std::vector<std::string>{"second.txt"}) << way.name;
        LVITEMA all{};
        all.stateMask = all.state = LVIS_SELECTED;
        SendMessageA(frm_->ListView, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&all));
        const DWORD start = GetTickCount();
        {
            ExtractThenDuringTheRun close(*frm_, folder_.File("out"), [&] {
                if (way.command)
                    PostMessageA(frm_->Handle(), WM_COMMAND, way.command, 0);
                else
                    PostMessageA(frm_->Handle(), WM_CLOSE, 0, 0);
            });
            Command(ID_TB_UNPACK);
        }
        EXPECT_NE(standin::RecordedCommandLine(folder_.path()).find(" -x "), std::string::npos) << way.name;
        EXPECT_TRUE(frm_->abort) << way.name;
        EXPECT_LT(GetTickCount() - start, 2400u) << way.name << ": the extraction went on after the close";
        EXPECT_FALSE(ChildAlive()) << way.name;
        ASSERT_NE(frm_->Handle(), nullptr) << way.name << ": the window went while the run was below";
        ASSERT_NO_FATAL_FAILURE(CloseWaitedForTheRun(way.name));
    }
}

}
