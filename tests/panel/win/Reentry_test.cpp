// Modal prompts opened while a run waits between two chunks: their own message loop runs inside
// the runner's, which must neither be entered again nor be torn down by a quit.
#include <gtest/gtest.h>
#include <windows.h>

#include "support/Panel.h"
#include "support/Standin.h"
#include "win/Controls.h"
#include "win/Text.h"

namespace {

size_t Runs(const TestFolder& folder)
{
    const std::string all = ReadFileText(folder.path() + "standin-record-all.txt");
    size_t n = 0;
    for (size_t at = 0; (at = all.find("cmdline=", at)) != std::string::npos; at += 8) ++n;
    return n;
}

TEST(Reentry, PromptDuringARunKeepsTheRunnerAloneAndAQuitWaitsForIt)
{
    struct Way {
        const char* name;
        int control;
        const char* title; // UTF-8; null: any dialog of the panel
    };
    const Way ways[] = {
        {"password box", IDC_CHKOPTION0 + 3, "密码"},
        {"browse button", IDC_CMDBROWSE, nullptr},
    };
    for (const Way& way : ways) {
        // The prompt opens in the run's first pump; the unpacker lives on meanwhile and after.
        TestFolder folder("reentry-prompt", "text started\npause 500\ntext more\nhang\n");
        Panel panel(folder, "\"" + folder.path() + "a.exe\"");
        ASSERT_NO_FATAL_FAILURE(AssertRunStarts(panel, folder, [&] { panel.Press(way.control); }))
            << way.name;
        HWND box = panel.WaitForDialog(way.title ? FromUtf8(way.title).c_str() : nullptr);
        ASSERT_NE(box, nullptr) << way.name;

        EXPECT_FALSE(IsWindowEnabled(panel.Item(IDC_CMDEXE))) << way.name;
        // The ways a run button is pushed by a user, while the prompt's loop dispatches them.
        PostMessageA(panel.Item(IDC_CMDEXE), BM_CLICK, 0, 0);
        PostMessageA(panel.window(), WM_KEYDOWN, VK_RETURN, 0x001C0001);
        // Had they started a second run, the mark behind them would come through only in that
        // run's own pump, after its unpacker recorded its start.
        ASSERT_TRUE(panel.PostedHandled()) << way.name << ": the pushes were never handled";
        EXPECT_EQ(Runs(folder), 1u) << way.name << ": a second run started under the first\n"
                                    << ReadFileText(folder.path() + "standin-record-all.txt");

        PostMessageA(panel.window(), WM_CLOSE, 0, 0);
        ASSERT_TRUE(panel.PostedHandled()) << way.name << ": the quit was never handled";
        EXPECT_TRUE(IsWindow(box)) << way.name << ": the quit tore down the open prompt";
        EXPECT_TRUE(IsWindow(panel.window())) << way.name << ": the window went while the run was below";
        SendMessageTimeoutA(box, WM_COMMAND, IDCANCEL, 0, SMTO_NORMAL, 5000, nullptr);
        EXPECT_TRUE(panel.Ended(10000)) << way.name << ": the quit was lost";
        EXPECT_TRUE(WaitFor([&] { return !UnpackerRunningIn(folder.path()); }, 3000)) << way.name;
        EXPECT_EQ(Runs(folder), 1u) << way.name;
    }
}

TEST(Reentry, RunButtonKeysDuringARunStartNoSecondRun)
{
    TestFolder folder("reentry-keys", "text started\npause 400\ntext more\npause 400\ntext end\n");
    Panel panel(folder, "\"" + folder.path() + "a.exe\"");
    ASSERT_NE(panel.window(), nullptr);
    HWND target = panel.Focus();
    ASSERT_TRUE(IsChild(panel.window(), target)) << "no control has the focus";
    // Alt and the button's mnemonic, Enter, and the button's own click.
    ASSERT_NO_FATAL_FAILURE(AssertRunStarts(panel, folder, [&] {
        PostMessageA(target, WM_SYSCHAR, 'e', 0x20120001);
        PostMessageA(target, WM_KEYDOWN, VK_RETURN, 0x001C0001);
        PostMessageA(panel.Item(IDC_CMDEXE), BM_CLICK, 0, 0);
    }));
    EXPECT_TRUE(panel.RunOver());
    // Whatever the run left unhandled now reaches the idle panel, which would start a run.
    ASSERT_TRUE(panel.PostedHandled()) << "the keys were never handled";
    EXPECT_EQ(Runs(folder), 1u) << "a second run started under the first";
    const std::string log = panel.Text(IDC_TXTOUTPUT);
    EXPECT_EQ(log.substr(log.size() - 5), "end\r\n") << log;
    PostMessageA(panel.window(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(panel.Ended(10000));
}

}
