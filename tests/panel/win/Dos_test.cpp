#include <gtest/gtest.h>

#include <vector>

#include "core/Command.h"
#include "support/Standin.h"
#include "win/Dos.h"
#include "win/Text.h"

namespace {

struct RunResult {
    std::vector<std::string> chunks;
    std::string result;
    DWORD ms = 0;
};

// Runs the stand-in of the folder with the given script; stopAt(chunk, index) decides IsExit.
template <class Stop>
RunResult RunScript(const TestFolder& folder, const std::string& script, Stop stopAt)
{
    folder.Script(script);
    Dos dos;
    RunResult run;
    dos.ReceiveOutputs = [&](std::string& out, bool& isExit) {
        run.chunks.push_back(out);
        if (stopAt(out, run.chunks.size())) isExit = true;
    };
    const DWORD start = GetTickCount();
    run.result = dos.ExecuteCommand("\"" + folder.path() + "innounp.exe\" -x", folder.path());
    run.ms = GetTickCount() - start;
    return run;
}

RunResult RunScript(const TestFolder& folder, const std::string& script)
{
    return RunScript(folder, script, [](const std::string&, size_t) { return false; });
}

std::string Joined(const std::vector<std::string>& chunks)
{
    std::string s;
    for (const std::string& c : chunks) s += c;
    return s;
}

TEST(Dos, EmptyCommandStartsNothing)
{
    Dos dos;
    int events = 0;
    dos.ReceiveOutputs = [&](std::string&, bool&) { ++events; };
    EXPECT_EQ(dos.ExecuteCommand("", ""), "");
    EXPECT_EQ(events, 0);
}

TEST(Dos, MissingProgramGivesTheTwoLineText)
{
    TestFolder folder("dos-missing");
    Dos dos;
    std::vector<std::string> chunks;
    dos.ReceiveOutputs = [&](std::string& out, bool&) { chunks.push_back(out); };
    const std::string result =
        dos.ExecuteCommand("\"" + folder.path() + "nothing-here.exe\" -x", folder.path());
    const std::string expected =
        "\xb2\xbb\xca\xc7\xc4\xda\xb2\xbf\xbb\xf2\xcd\xe2\xb2\xbf\xc3\xfc\xc1\xee\xa3\xac\xd2\xb2"
        "\xb2\xbb\xca\xc7\xbf\xc9\xd4\xcb\xd0\xd0\xb5\xc4\xb3\xcc\xd0\xf2\r\n"
        "\xbb\xf2\xc5\xfa\xb4\xa6\xc0\xed\xce\xc4\xbc\xfe\xa1\xa3\r\n";
    ASSERT_EQ(chunks.size(), 1u);
    EXPECT_EQ(chunks[0], expected);
    EXPECT_EQ(result, expected);
}

TEST(Dos, LongOutputComesInChunksOfAtMost2400Bytes)
{
    TestFolder folder("dos-long");
    const RunResult run = RunScript(folder, "chunk 0\nfill 10000\n");
    EXPECT_GE(run.chunks.size(), 5u);
    for (size_t i = 0; i < run.chunks.size(); ++i)
        EXPECT_LE(run.chunks[i].size(), 2400u) << "chunk " << i;
    EXPECT_EQ(run.result.size(), 10000u);
    EXPECT_EQ(Joined(run.chunks), run.result);
}

TEST(Dos, OutputLeftAfterTheExitIsDelivered)
{
    struct Row {
        const char* name;
        const char* script;
        size_t bytes;
    };
    const Row rows[] = {
        {"ends right after writing", "fill 2000\n", 2000},
        {"ends with the code that means still running", "fill 3000\nexit 259\n", 3000},
    };
    for (const Row& row : rows) {
        TestFolder folder("dos-drain");
        const RunResult run = RunScript(folder, row.script);
        EXPECT_EQ(run.result.size(), row.bytes) << row.name;
        EXPECT_EQ(Joined(run.chunks), run.result) << row.name;
        EXPECT_LT(run.ms, 10000u) << row.name;
    }
}

TEST(Dos, IsExitOnTheFirstChunkEndsTheChild)
{
    TestFolder folder("dos-isexit");
    const RunResult run = RunScript(folder, "text first\npause 300\ntext second\nhang\n",
                              [](const std::string&, size_t) { return true; });
    ASSERT_EQ(run.chunks.size(), 1u);
    EXPECT_EQ(run.result, run.chunks[0]);
    EXPECT_EQ(run.result, "first\r\n");
    EXPECT_TRUE(WaitFor([&] { return !UnpackerRunningIn(folder.path()); }, 3000));
}

TEST(Dos, WrongPasswordStopsOnlyWhenInOneChunk)
{
    const std::string wrong = FromUtf8("密码错误");
    auto rule = [&](const std::string& chunk, size_t) { return StopAfterChunk(chunk, false, wrong); };
    {
        TestFolder folder("dos-password-one");
        const RunResult run = RunScript(folder, "text 错误: 密码错误\npause 3000\ntext after\n", rule);
        EXPECT_EQ(run.result.find("after"), std::string::npos);
        EXPECT_LT(run.ms, 2500u);
        EXPECT_TRUE(WaitFor([&] { return !UnpackerRunningIn(folder.path()); }, 3000));
    }
    {
        TestFolder folder("dos-password-split");
        const RunResult run = RunScript(folder, "raw 密码\npause 400\ntext 错误\ntext after\n", rule);
        EXPECT_GE(run.chunks.size(), 2u);
        EXPECT_NE(run.result.find("after"), std::string::npos);
    }
}

TEST(Dos, DoubleByteCharacterSplitBetweenReadsIsJoined)
{
    TestFolder folder("dos-split-char");
    const RunResult run = RunScript(folder, "hex 41 d6\npause 400\nhex d0 42 0d 0a\n");
    ASSERT_EQ(run.chunks.size(), 2u);
    EXPECT_EQ(run.chunks[0], "A");
    EXPECT_EQ(run.chunks[1], "\xd6\xd0" "B\r\n");
    EXPECT_EQ(run.result, "A\xd6\xd0" "B\r\n");
}

TEST(Dos, MessagesAfterEachChunkAndIdleWhileNothingWaits)
{
    TestFolder folder("dos-messages");
    folder.Script("text one\npause 300\ntext two\n");
    Dos dos;
    std::vector<std::string> seen;
    auto note = [&](const std::string& what) {
        if (seen.empty() || seen.back() != what || what != "idle") seen.push_back(what);
    };
    dos.ReceiveOutputs = [&](std::string& out, bool&) { note("chunk " + out); };
    dos.ProcessMessages = [&] { note("pump"); };
    dos.Idle = [&] { note("idle"); };
    dos.ExecuteCommand("\"" + folder.path() + "innounp.exe\"", folder.path());
    if (!seen.empty() && seen.back() == "idle") seen.pop_back();
    const std::vector<std::string> expected = {"idle", "chunk one\r\n", "pump",
                                               "idle", "chunk two\r\n", "pump"};
    EXPECT_EQ(seen, expected);
}

TEST(Dos, MessagesGoThroughAfterTheLastChunkOfABurst)
{
    // While a burst is read the messages may wait a few milliseconds, never through a pause.
    TestFolder folder("dos-burst");
    folder.Script("chunk 0\nfill 200000\npause 400\ntext two\n");
    Dos dos;
    std::vector<std::string> seen;
    size_t bytes = 0;
    dos.ReceiveOutputs = [&](std::string& out, bool&) {
        bytes += out.size();
        if (out == "two\r\n") seen.push_back("chunk two");
        else if (seen.empty() || seen.back() != "burst") seen.push_back("burst");
    };
    dos.ProcessMessages = [&] {
        if (seen.empty() || seen.back() != "pump") seen.push_back("pump");
    };
    dos.Idle = [&] {
        if (bytes > 0 && seen.back() != "idle") seen.push_back("idle");
    };
    dos.ExecuteCommand("\"" + folder.path() + "innounp.exe\"", folder.path());
    EXPECT_EQ(bytes, 200000u + 5u);
    // Every idle stretch and the end of the run come right after a pump.
    for (size_t i = 1; i < seen.size(); ++i) {
        if (seen[i] == "idle") {
            EXPECT_EQ(seen[i - 1], "pump") << "before idle stretch " << i;
        }
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "pump");
}

TEST(Dos, TerminateRunFromThePumpEndsASilentChild)
{
    TestFolder folder("dos-terminate");
    folder.Script("text one\nhang\n");
    Dos dos;
    int events = 0;
    dos.ReceiveOutputs = [&](std::string&, bool&) { ++events; };
    dos.ProcessMessages = [&] { dos.TerminateRun(); };
    const DWORD start = GetTickCount();
    EXPECT_EQ(dos.ExecuteCommand("\"" + folder.path() + "innounp.exe\"", folder.path()),
              "one\r\n");
    EXPECT_LT(GetTickCount() - start, 5000u);
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(dos.Running());
    EXPECT_TRUE(WaitFor([&] { return !UnpackerRunningIn(folder.path()); }, 3000));
}

}
