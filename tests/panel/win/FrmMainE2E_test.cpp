#include <gtest/gtest.h>

#include "core/Settings.h"
#include "support/Panel.h"
#include "support/Standin.h"
#include "win/Controls.h"
#include "win/Text.h"

namespace {

std::string WithoutTrailingBackslash(std::string s)
{
    if (!s.empty() && s.back() == '\\') s.pop_back();
    return s;
}

TEST(FrmMainE2E, RunLogsTheCommandAndTheOutput)
{
    TestFolder folder("e2e-run");
    folder.Script("text hello 你好\npause 1500\ntext bye\n");
    const std::string setup = folder.path() + "setup 1.exe";
    Panel panel(folder, "\"" + setup + "\"");
    ASSERT_NE(panel.window(), nullptr);
    EXPECT_EQ(panel.Text(IDC_TXTFILE), "\"" + setup + "\"");
    EXPECT_EQ(panel.Text(IDC_TXTOUTPUT), Settings::kContactLines);

    panel.Press(IDC_CMDEXE);
    EXPECT_TRUE(WaitFor([&] { return !IsWindowEnabled(panel.Item(IDC_CMDEXE)); }, 5000))
        << "the run button stays enabled during the run";
    EXPECT_TRUE(panel.RunOver()) << "the run button is not enabled again after the run";
    EXPECT_EQ(panel.Focus(), panel.Item(IDC_CMDEXE)) << "the run button gets the focus back";

    const std::string line =
        "\"" + folder.path() + "innounp.exe\" -y -x  \"" + setup + "\"";
    EXPECT_EQ(panel.Text(IDC_TXTOUTPUT), std::string(Settings::kContactLines) +
                                             FromUtf8("命令：") + line + "\r\n" +
                                             FromUtf8("hello 你好") + "\r\nbye\r\n");
    EXPECT_EQ(folder.Record(),
              "cmdline=" + line + "\r\ncwd=" + WithoutTrailingBackslash(folder.path()) + "\r\n");

    PostMessageA(panel.window(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(panel.Ended(10000));
}

TEST(FrmMainE2E, LongOutputReachesTheLogWhole)
{
    TestFolder folder("e2e-long");
    // Far beyond a text box's default limit, in many quick chunks.
    folder.Script("chunk 0\nfill 200000\ntext end\n");
    Panel panel(folder, "\"" + folder.path() + "a.exe\"");
    ASSERT_NE(panel.window(), nullptr);
    panel.Press(IDC_CMDDEFAULT);
    ASSERT_TRUE(panel.StartRun(folder));
    EXPECT_TRUE(panel.RunOver());
    const std::string log = panel.Text(IDC_TXTOUTPUT);
    const size_t firstLine = log.find("\r\n") + 2;
    EXPECT_EQ(log.size() - firstLine, 200000u + 5u);
    EXPECT_EQ(log.substr(log.size() - 5), "end\r\n");
}

TEST(FrmMainE2E, EmptyPathAsksForASetupProgram)
{
    TestFolder folder("e2e-empty");
    folder.Script("text never\n");
    Panel panel(folder, "");
    ASSERT_NE(panel.window(), nullptr);
    EXPECT_EQ(panel.Text(IDC_TXTFILE), "");
    panel.Press(IDC_CMDEXE);
    HWND box = nullptr;
    const std::string title = FromUtf8("错误");
    EXPECT_TRUE(WaitFor([&] {
        box = FindWindowA("#32770", title.c_str());
        return box && GetWindow(box, GW_OWNER) == panel.window();
    }, 5000));
    ASSERT_NE(box, nullptr);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(box); }, 5000));
    EXPECT_EQ(panel.Text(IDC_TXTOUTPUT), Settings::kContactLines);
    EXPECT_EQ(folder.Record(), "");
    EXPECT_TRUE(IsWindowEnabled(panel.Item(IDC_CMDEXE)));
}

TEST(FrmMainE2E, DefaultsDuringARunEmptyTheLogAndTheRunGoesOn)
{
    TestFolder folder("e2e-defaults", "text first\npause 1000\ntext second\npause 1000\ntext third\n");
    Panel panel(folder, "\"" + folder.path() + "a.exe\"");
    ASSERT_NO_FATAL_FAILURE(
        AssertRunStarts(panel, folder, [&] { panel.Press(IDC_CMDDEFAULT); }));
    EXPECT_TRUE(panel.RunOver());
    const std::string log = panel.Text(IDC_TXTOUTPUT);
    EXPECT_EQ(log.find("first"), std::string::npos) << log;
    EXPECT_EQ(log.find("Contact"), std::string::npos) << log;
    EXPECT_GE(log.size(), 7u);
    EXPECT_EQ(log.substr(log.size() - 7), "third\r\n") << log;
}

TEST(FrmMainE2E, QuittingDuringARunLeavesNoUnpackerBehind)
{
    struct Way {
        const char* name;
        void (*quit)(const Panel&);
    };
    const Way ways[] = {
        {"Esc to the focused control",
         [](const Panel& p) { PostMessageA(p.Focus(), WM_KEYDOWN, VK_ESCAPE, 0x00010001); }},
        {"title-bar close", [](const Panel& p) { PostMessageA(p.window(), WM_CLOSE, 0, 0); }},
        {"quit button", [](const Panel& p) { p.Press(IDC_CMDQUIT); }},
    };
    for (const Way& way : ways) {
        // The quit comes through in the run's first pump, while the unpacker has more to say.
        TestFolder folder("e2e-quit", "text started\npause 1000\ntext more\nhang\n");
        Panel panel(folder, "\"" + folder.path() + "a.exe\"");
        ASSERT_NE(panel.window(), nullptr) << way.name;
        ASSERT_TRUE(IsChild(panel.window(), panel.Focus())) << way.name << ": nothing has the focus";
        ASSERT_NO_FATAL_FAILURE(AssertRunStarts(panel, folder, [&] { way.quit(panel); }))
            << way.name;
        EXPECT_TRUE(panel.Ended(10000)) << way.name;
        EXPECT_TRUE(WaitFor([&] { return !UnpackerRunningIn(folder.path()); }, 3000)) << way.name;
    }
}

// Walked as the Tab key walks it.
TEST(FrmMainE2E, TabFollowsTheDesignedOrder)
{
    TestFolder folder("e2e-tab");
    Panel panel(folder, "");
    ASSERT_NE(panel.window(), nullptr);
    const int order[] = {IDC_TXTFILE,        IDC_CMDBROWSE,      IDC_OPCOMMAND0 + 2,
                         IDC_CHKOPTION0,     IDC_CHKOPTION0 + 1, IDC_CHKOPTION0 + 2,
                         IDC_CHKOPTION0 + 3, IDC_CHKOPTION0 + 4, IDC_CHKOPTION0 + 5,
                         IDC_CHKOPTION0 + 6, IDC_CHKOTHER0,      IDC_CHKOTHER0 + 1,
                         IDC_TXTOUTPUT,      IDC_CHKRIGHT,       IDC_CMDABOUT,
                         IDC_CMDDEFAULT,     IDC_CMDEXE,         IDC_CMDQUIT,
                         IDC_CHKOPTION0 + 7, IDC_TXTFILE};
    for (size_t i = 1; i < sizeof order / sizeof order[0]; ++i) {
        HWND next = GetNextDlgTabItem(panel.window(), panel.Item(order[i - 1]), FALSE);
        EXPECT_EQ(GetDlgCtrlID(next), order[i]) << "after control " << order[i - 1];
    }
    // Selecting another command moves the group's tab stop to it.
    panel.Press(IDC_OPCOMMAND0 + 1);
    EXPECT_TRUE(WaitFor([&] {
        return GetDlgCtrlID(GetNextDlgTabItem(panel.window(), panel.Item(IDC_CMDBROWSE), FALSE)) ==
               IDC_OPCOMMAND0 + 1;
    }, 5000));
}

TEST(FrmMainE2E, EscWhenIdleQuits)
{
    TestFolder folder("e2e-esc-idle");
    Panel panel(folder, "");
    ASSERT_NE(panel.window(), nullptr);
    ASSERT_EQ(panel.Focus(), panel.Item(IDC_TXTFILE)) << "the start-up gives the path box the focus";
    PostMessageA(panel.Focus(), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    EXPECT_TRUE(panel.Ended(10000));
}

}
