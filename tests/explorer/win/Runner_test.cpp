#include <gtest/gtest.h>

#include "support/Standin.h"
#include "support/TestPaths.h"
#include "win/base/AnsiText.h"
#include "win/log/LogPane.h"
#include "win/runner/Runner.h"

#include <windows.h>
#include <shlobj.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace quillon;

namespace {

// The built-in texts the runner asks for, as the program holds them (code page 936).
std::string builtIn(unsigned id)
{
    static const std::map<unsigned, std::string> texts = {
        {138, "错误"}, {139, "密码错误"}, {144, "安装脚本.iss"}, {151, "检测到版本号"},
        {152, "创建管道时出现错误。"}, {153, "命令："}, {154, "无法创建进程。"}, {156, "损坏"},
        {157, "失败"}, {164, "密码错误"}, {165, "; 无法找到一个必要的文件:"},
    };
    auto it = texts.find(id);
    return it == texts.end() ? std::string() : AnsiFromUtf8(it->second);
}

// A folder of its own per test (tests run in parallel), holding the stand-in as Innounp.exe.
class Sandbox {
public:
    Sandbox()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = testpaths::ZPath(BUILD_DIR) + "\\runner-tests\\" + info->test_suite_name() + "." + info->name() + "\\";
        SHCreateDirectoryExA(nullptr, dir_.c_str(), nullptr);
        DeleteFileA((dir_ + "standin-record.txt").c_str());
        standin::Install(dir_, "");
    }

    std::string Exe() const { return dir_ + "Innounp.exe"; }
    std::string Command(const std::string& args = "-v -m \"x.exe\"") const { return "\"" + Exe() + "\" " + args; }

    void Script(const std::string& utf8) const { standin::WriteScript(dir_, utf8); }
    std::string RecordedCommandLine() const { return standin::RecordedCommandLine(dir_); }
    // Whether a process of our Innounp.exe still runs.
    bool ChildAlive() const { return standin::Running(Exe()); }

private:
    std::string dir_;
};

// Records what the runner does to the window; the log is an edit control when one is given.
class FakeHost : public RunnerHost {
public:
    explicit FakeHost(HWND edit = nullptr) : edit_(edit) {}

    RunFlags flags;
    int maxLines = 1000;
    int pumps = 0;
    std::function<void(FakeHost&)> onPump;
    std::vector<std::string> appended; // every AppendLog in order
    std::vector<std::string> ops;      // "append", "clear", "scroll"
    std::vector<std::pair<std::string, unsigned>> messages;
    std::string log;
    bool runningDuringPump = false;

    RunFlags& Flags() override { return flags; }
    void ProcessMessages() override
    {
        ++pumps;
        runningDuringPump = flags.Running();
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
        if (onPump) onPump(*this);
    }
    void AppendLog(const std::string& text) override
    {
        appended.push_back(text);
        ops.push_back("append");
        log += text;
        if (edit_) logpane::Append(edit_, text);
    }
    int LogLineCount() override
    {
        if (edit_) return logpane::ShownLineCount(edit_);
        int n = 0;
        for (std::size_t i = 0; i < log.size(); ++i)
            if (log[i] == '\n') ++n;
        if (!log.empty() && log.back() != '\n') ++n;
        return n;
    }
    void ClearLog() override
    {
        ops.push_back("clear");
        log.clear();
        if (edit_) logpane::Clear(edit_);
    }
    void ScrollLogToBottom() override { ops.push_back("scroll"); }
    std::string Text(TextId id) override { return builtIn(static_cast<unsigned>(id)); }
    void ShowMessage(const std::string& text, unsigned boxFlags) override { messages.emplace_back(text, boxFlags); }
    int LogMaxLine() override { return maxLines; }

private:
    HWND edit_;
};

std::string ansi(const std::string& utf8) { return AnsiFromUtf8(utf8); }

TEST(RunUnpacker, OutputOverManyReadsInChunksOfAtMost4096Bytes)
{
    Sandbox box;
    box.Script("fill 20000\n");
    FakeHost host;
    const std::string out = RunUnpacker(host, box.Command(), true);
    EXPECT_EQ(out.size(), 20000u);
    EXPECT_EQ(out.substr(0, 64), std::string(62, 'x') + "\r\n");
    ASSERT_GE(host.appended.size(), 1u + 5u); // the command line, then at least five reads
    for (std::size_t i = 1; i < host.appended.size(); ++i) EXPECT_LE(host.appended[i].size(), 4096u) << i;
    EXPECT_EQ(host.log, ansi("命令：") + box.Command() + "\r\n" + out);
    EXPECT_TRUE(host.flags.LastRunOk());
    EXPECT_FALSE(host.flags.Running());
    EXPECT_TRUE(host.runningDuringPump);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(box.RecordedCommandLine(), box.Command());
}

TEST(RunUnpacker, OutputWrittenJustBeforeTheExitIsRead)
{
    Sandbox box;
    box.Script("pause 250\nchunk 1000\nfill 9000\nexit 3\n");
    FakeHost host;
    EXPECT_EQ(RunUnpacker(host, box.Command(), false).size(), 9000u);
    EXPECT_TRUE(host.flags.LastRunOk());
    EXPECT_TRUE(host.appended.empty());
}

TEST(RunUnpacker, SilentUnpackerGivesEmptyTextAndSuccess)
{
    Sandbox box;
    box.Script("");
    FakeHost host;
    EXPECT_EQ(RunUnpacker(host, box.Command(), true), "");
    EXPECT_TRUE(host.flags.LastRunOk());
    EXPECT_TRUE(host.messages.empty());
}

TEST(RunUnpacker, ASilentUnpackerStillLetsACloseThrough)
{
    Sandbox box;
    box.Script("hang\n");
    FakeHost host;
    host.onPump = [](FakeHost& h) { h.flags.AskAbort(); };
    const DWORD started = GetTickCount();
    EXPECT_EQ(RunUnpacker(host, box.Command(), false), "");
    EXPECT_LT(GetTickCount() - started, 2000u) << "the close waited for output that never came";
    EXPECT_GE(host.pumps, 1);
    EXPECT_FALSE(box.ChildAlive());
}

TEST(RunUnpacker, ARunAskedForDuringARunStartsNothing)
{
    Sandbox box;
    box.Script("text ok\n");
    FakeHost host;
    ASSERT_TRUE(host.flags.Start());
    host.flags.AskStop();
    EXPECT_EQ(RunUnpacker(host, box.Command(), true), "");
    EXPECT_EQ(box.RecordedCommandLine(), "") << "a second unpacker was started";
    EXPECT_TRUE(host.flags.Running()) << "the run that goes on is still running";
    EXPECT_TRUE(host.flags.StopAsked()) << "the flags belong to the run that goes on";
    EXPECT_TRUE(host.appended.empty());
    EXPECT_TRUE(host.messages.empty());
}

TEST(RunUnpacker, TranscriptJudging)
{
    struct Case {
        const char* name;
        const char* args;
        std::string script; // UTF-8
        bool ok;
        std::string result;  // UTF-8: the returned text, or the text of the error box
    } cases[] = {
        {"-k without version lines drops the first line", "-k -v \"s\"", "text first\ntext second\n", true,
         "second\r\n"},
        {"-K cuts through the last version line", "-K \"s\"",
         "text a\ntext 检测到版本号 1\ntext b\ntext 检测到版本号 2\ntext keep\n", true, "keep\r\n"},
        {"-k empty transcript stays empty", "-k", "", true, ""},
        {"text 165 alone fails and is shown from 165 on", "-v",
         "text head\ntext ; 无法找到一个必要的文件: a.bin\ntext tail\n", false,
         "; 无法找到一个必要的文件: a.bin\r\ntail\r\n"},
        {"text 138 with 144 succeeds", "-v", "text 错误 in {app}\\安装脚本.iss\n", true,
         "错误 in {app}\\安装脚本.iss\r\n"},
        {"text 156 fails", "-v", "text 文件损坏\n", false, "文件损坏\r\n"},
        {"the exit code is not judged", "-v", "text fine\nexit 7\n", true, "fine\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox box;
        box.Script(c.script);
        FakeHost host;
        const std::string out = RunUnpacker(host, box.Command(c.args), false);
        EXPECT_EQ(host.flags.LastRunOk(), c.ok);
        if (c.ok) {
            EXPECT_EQ(out, ansi(c.result));
            EXPECT_TRUE(host.messages.empty()) << "the box says " << host.messages[0].first;
        } else {
            EXPECT_EQ(out, "");
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_EQ(host.messages[0].first, ansi(c.result));
            EXPECT_EQ(host.messages[0].second, 16u);
        }
    }
}

TEST(RunUnpacker, PasswordMarkerEndsTheReadingAndTheUnpacker)
{
    struct Case {
        const char* name;
        std::string script;
        std::string shown;
    } cases[] = {
        {"marker in one chunk", "text before 密码错误 after\nhang\n", "before 密码错误 after\r\n密码错误。"},
        {"marker completed across two reads", "raw a密码\npause 300\nraw 错误b\nhang\n", "a密码错误b密码错误。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox box;
        box.Script(c.script);
        FakeHost host;
        EXPECT_EQ(RunUnpacker(host, box.Command(), true), "");
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].first, ansi(c.shown));
        EXPECT_FALSE(host.flags.LastRunOk());
        EXPECT_EQ(host.log.find(ansi("。")), std::string::npos); // the marker goes to the transcript only
        EXPECT_FALSE(box.ChildAlive());
    }
}

TEST(RunUnpacker, DoubleByteCharacterSplitBetweenReadsIsJoined)
{
    struct Case {
        const char* name;
        std::string script;
        std::string out; // bytes, code page 936
        std::vector<std::string> chunks;
    } cases[] = {
        {"lead byte at the end of a read waits for its trail byte", "hex d6\npause 300\nhex d0 0d 0a\n",
         "\xD6\xD0\r\n", {"", "\xD6\xD0\r\n"}},
        {"a trail byte in the lead range at the end is not held", "hex d6 d0\npause 300\nhex 41 0d 0a\n",
         "\xD6\xD0" "A\r\n", {"\xD6\xD0", "A\r\n"}},
        {"pairs counted from the start of the read", "hex 41 d6 d0 d6\npause 300\nhex d0\n",
         "A\xD6\xD0\xD6\xD0", {"A\xD6\xD0", "\xD6\xD0"}},
        // The system makes "?" of a lead byte alone; it is converted rather than lost.
        {"a lead byte without trail at the very end is kept", "hex 41 d6\n", "A?", {"A", "?"}},
        {"a NUL cuts the rest of its read", "hex 41 00 42\npause 300\nhex 43\n", "AC", {"A", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox box;
        box.Script(c.script);
        FakeHost host;
        EXPECT_EQ(RunUnpacker(host, box.Command(), true), c.out);
        const std::vector<std::string> chunks(host.appended.begin() + 1, host.appended.end());
        EXPECT_EQ(chunks, c.chunks);
    }
}

TEST(RunUnpacker, MissingUnpackerGivesText154AndKeepsTheCommandInTheLog)
{
    FakeHost host;
    const std::string cmd = "\"Z:\\no\\such\\folder\\Innounp.exe\" -v -m \"x\"";
    EXPECT_EQ(RunUnpacker(host, cmd, true), "");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].first, ansi("无法创建进程。"));
    EXPECT_EQ(host.messages[0].second, 16u);
    EXPECT_EQ(host.log, ansi("命令：") + cmd + "\r\n");
    EXPECT_FALSE(host.flags.Running());
    EXPECT_FALSE(host.flags.LastRunOk());
}

TEST(RunUnpacker, LoggedCommandIsTheMaskedOneWhileTheRunningOneKeepsThePassword)
{
    Sandbox box;
    box.Script("text ok\n");
    FakeHost host;
    const std::string cmd = box.Command("-v -m -psecret \"x\"");
    const std::string logged = box.Command("-v -m -p****** \"x\"");
    EXPECT_EQ(RunUnpacker(host, cmd, true, logged), "ok\r\n");
    EXPECT_EQ(host.appended.at(0), ansi("命令：") + logged + "\r\n");
    EXPECT_EQ(box.RecordedCommandLine(), cmd);
}

TEST(RunUnpacker, AbortEndsTheUnpackerAndGivesNoResult)
{
    struct Row {
        const char* name;
        const char* script;
    };
    const Row rows[] = {
        {"part of a clean output", "text partial\nhang\n"},
        {"part of an output with a failure marker: not reported", "text 失败 partial\nhang\n"},
    };
    for (const Row& r : rows) {
        Sandbox box;
        box.Script(r.script);
        FakeHost host;
        host.flags.AskAbort(); // a stale ask is cleared when the run starts
        host.onPump = [](FakeHost& h) { h.flags.AskAbort(); };
        const DWORD started = GetTickCount();
        EXPECT_EQ(RunUnpacker(host, box.Command(), false), "") << r.name;
        EXPECT_LT(GetTickCount() - started, 5000u) << r.name;
        EXPECT_FALSE(host.flags.LastRunOk()) << r.name << ": an aborted run counts as a success";
        EXPECT_TRUE(host.flags.AbortAsked()) << r.name << ": the caller cannot tell the run was aborted";
        EXPECT_TRUE(host.messages.empty()) << r.name;
        EXPECT_FALSE(box.ChildAlive()) << r.name;
    }
}

TEST(RunUnpacker, StopYieldsNothingNoMessageAndNoChild)
{
    Sandbox box;
    box.Script("text 失败 partial\nhang\n");
    FakeHost host;
    host.flags.AskStop();
    bool aliveDuringRun = false;
    host.onPump = [&](FakeHost& h) {
        aliveDuringRun = box.ChildAlive();
        h.flags.AskStop();
    };
    EXPECT_EQ(RunUnpacker(host, box.Command(), false), "");
    EXPECT_TRUE(aliveDuringRun);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(host.flags.LastRunOk());
    EXPECT_FALSE(host.flags.Running());
    EXPECT_FALSE(box.ChildAlive());
}

// A plain window holding a wrapped, read-only multi-line edit control, like the log pane.
class LogWindow {
public:
    explicit LogWindow(int width = 200)
    {
        edit_ = CreateWindowExA(0, "EDIT", "", WS_POPUP | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 0, 0, width, 300,
                                nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        SendMessageA(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT)), FALSE);
    }
    ~LogWindow() { DestroyWindow(edit_); }
    LogWindow(const LogWindow&) = delete;
    LogWindow& operator=(const LogWindow&) = delete;
    HWND edit() const { return edit_; }

private:
    HWND edit_;
};

TEST(LogPane, LinesCountedAsShown)
{
    LogWindow w;
    struct {
        const char* name;
        std::string text;
        int lines;
    } rows[] = {
        {"empty", "", 0},
        {"one line", "a", 1},
        {"empty last line not counted", "a\r\n", 1},
        {"two lines", "a\r\nb", 2},
        {"empty line inside counted", "a\r\n\r\nb\r\n", 3},
    };
    for (const auto& r : rows) {
        logpane::Clear(w.edit());
        logpane::Append(w.edit(), r.text);
        EXPECT_EQ(logpane::ShownLineCount(w.edit()), r.lines) << r.name;
    }
    logpane::Clear(w.edit());
    logpane::Append(w.edit(), std::string(300, 'w') + "\r\n");
    EXPECT_GT(logpane::ShownLineCount(w.edit()), 2) << "a long line wraps";
}

TEST(LogPane, AppendKeepsEverythingBeyondTheDefaultLimit)
{
    LogWindow w(2400);
    std::string all;
    for (int i = 0; i < 40; ++i) {
        std::string chunk;
        for (int j = 0; j < 40; ++j) chunk += std::string(98, static_cast<char>('a' + (i + j) % 26)) + "\r\n";
        logpane::Append(w.edit(), chunk);
        all += chunk;
    }
    ASSERT_EQ(GetWindowTextLengthA(w.edit()), static_cast<int>(all.size()));
    std::string text(all.size() + 1, '\0');
    GetWindowTextA(w.edit(), text.data(), static_cast<int>(text.size()));
    text.resize(all.size());
    EXPECT_TRUE(text == all);
}

TEST(RunUnpacker, LogPaneEmptiedWhenItHoldsExactlyTheLimit)
{
    LogWindow w(2400);
    Sandbox box;
    // The command line is one line; then one line per read.
    box.Script("text one\npause 300\ntext two\npause 300\ntext three\npause 300\ntext four\n");
    FakeHost host(w.edit());
    host.maxLines = 3;
    EXPECT_EQ(RunUnpacker(host, box.Command(), true), "one\r\ntwo\r\nthree\r\nfour\r\n");
    // Lines before each read: 1, 2, 3 (emptied), then 1.
    const std::vector<std::string> expected = {"append", "append", "scroll", "append", "scroll", "clear",
                                               "append", "scroll", "append", "scroll", "scroll"};
    EXPECT_EQ(host.ops, expected);
    EXPECT_EQ(logpane::ShownLineCount(w.edit()), 2);
    char text[64] = {};
    GetWindowTextA(w.edit(), text, sizeof text);
    EXPECT_STREQ(text, "three\r\nfour\r\n");
}

TEST(RunUnpacker, LogLimitCountsWrappedLines)
{
    LogWindow w;
    Sandbox box;
    box.Script("text " + std::string(300, 'w') + "\npause 300\ntext next\n");
    FakeHost host(w.edit());
    host.maxLines = 3;
    RunUnpacker(host, box.Command(), true);
    // The one long line fills more than three shown lines, so the pane is emptied before "next".
    char text[64] = {};
    GetWindowTextA(w.edit(), text, sizeof text);
    EXPECT_STREQ(text, "next\r\n");
}

}
