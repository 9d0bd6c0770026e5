#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/Command.h"
#include "support/Panel.h"
#include "win/Controls.h"
#include "win/Text.h"

namespace {

DWORD_PTR Send(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    DWORD_PTR result = 0;
    SendMessageTimeoutA(h, msg, wp, lp, SMTO_NORMAL, 5000, &result);
    return result;
}

// Walks the panel's tab order until the control has the focus. A walk during which the panel
// lost its focus to a window of another test running beside it tells the caller so.
bool FocusOn(const Panel& panel, int id, bool* disturbed = nullptr)
{
    for (int i = 0; i < 40 && panel.Focus() != panel.Item(id); ++i) {
        HWND before = panel.Focus();
        if (!before && disturbed) *disturbed = true;
        PostMessageA(before ? before : panel.window(), WM_KEYDOWN, VK_TAB, 0);
        // One key at a time: a second one posted while a slow panel still holds the first
        // would move the focus past the control after this has returned.
        if (!WaitFor([&] { return panel.Focus() != before; }, 10000)) return false;
    }
    return panel.Focus() == panel.Item(id);
}

// Whether the panel's window has lost the activation, and with it its focus, to a window of
// another test running beside this one.
bool Deactivated(const Panel& panel)
{
    GUITHREADINFO gi{};
    gi.cbSize = sizeof gi;
    GetGUIThreadInfo(GetWindowThreadProcessId(panel.window(), nullptr), &gi);
    return gi.hwndActive != panel.window();
}

const char* KeyName(WPARAM key)
{
    switch (key) {
    case VK_LEFT: return "Left";
    case VK_UP: return "Up";
    case VK_RIGHT: return "Right";
    default: return "Down";
    }
}

TEST(Keyboard, ArrowKeysInTheCommandGroupSelectTheOptionTheyMoveTo)
{
    const TestFolder folder("keys-arrows");
    const std::string setup = folder.path() + "a.exe";
    const Panel panel(folder, "\"" + setup + "\"");
    ASSERT_NE(panel.window(), nullptr);
    CommandParts expected;
    expected.programFolder = folder.path().substr(0, folder.path().size() - 1);
    expected.shownPath = "\"" + setup + "\"";

    const char* const commands[] = {"", "-v", "-x", "-e"};
    struct Step {
        WPARAM key;
        int option;  // selected afterwards; "-x" is selected at the start
    };
    const Step steps[] = {{VK_DOWN, 3}, {VK_RIGHT, 0}, {VK_UP, 3},
                          {VK_LEFT, 2}, {VK_UP, 1},    {VK_LEFT, 0}};
    int selected = 2;
    for (const Step& s : steps) {
        const std::string row = std::string(KeyName(s.key)) + " from " + std::to_string(selected);
        // A walk that another test's window disturbed is walked again.
        bool focused = false;
        for (int attempt = 0; attempt < 3 && !focused; ++attempt) {
            bool disturbed = false;
            focused = FocusOn(panel, IDC_OPCOMMAND0 + selected, &disturbed);
            if (!focused && !disturbed && !Deactivated(panel)) break;
        }
        ASSERT_TRUE(focused) << row;
        PostMessageA(panel.Focus(), WM_KEYDOWN, s.key, 0);
        const int id = IDC_OPCOMMAND0 + s.option;
        WaitFor([&] { return panel.Ticked(id); }, 3000);
        if (!Deactivated(panel)) {
            EXPECT_EQ(panel.Focus(), panel.Item(id)) << row;
        }
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(panel.Ticked(IDC_OPCOMMAND0 + i), i == s.option) << row << ", option " << i;
        expected.command = commands[s.option];
        EXPECT_EQ(panel.Run(folder), ComposeCommand(expected)) << row;
        // The run gives the run button the focus right after enabling it again: the next walk
        // starts from there, not from a focus the panel is about to move.
        WaitFor([&] { return panel.Focus() == panel.Item(IDC_CMDEXE) || Deactivated(panel); },
                5000);
        selected = s.option;
    }
}

// The file name box of the open dialog (edt1, or the combo box cmb13 of the newer layout).
HWND FileNameBox(HWND dialog)
{
    HWND box = GetDlgItem(dialog, 0x480);
    return box ? box : GetDlgItem(dialog, 0x47c);
}

TEST(Keyboard, TheFocusComesBackAfterEachModalBox)
{
    struct Row {
        const char* name;
        int focused;        // has the focus and is clicked
        const char* title;  // UTF-8; null: the box's title is the system's
        int button;         // closes the box
        int after;          // has the focus once the box is closed
    };
    const Row rows[] = {
        {"browse, cancelled", IDC_CMDBROWSE, "打开", IDCANCEL, IDC_CMDBROWSE},
        {"browse, confirmed", IDC_CMDBROWSE, "打开", IDOK, IDC_CMDBROWSE},
        {"password box", IDC_CHKOPTION0 + 3, "密码", IDCANCEL, IDC_CHKOPTION0 + 3},
        {"output folder", IDC_CHKOPTION0 + 4, nullptr, IDCANCEL, IDC_CHKOPTION0 + 4},
        {"setup folder", IDC_CHKOPTION0 + 5, nullptr, IDCANCEL, IDC_CHKOPTION0 + 5},
        {"extra parameters box", IDC_CHKOPTION0 + 7, "附加参数", IDCANCEL, IDC_CHKOPTION0 + 7},
        {"list file dialog", IDC_CHKOTHER0, "打开", IDCANCEL, IDC_CHKOTHER0},
        {"mask box, confirmed", IDC_CHKOTHER0 + 1, "文件掩码", IDOK, IDC_CHKOTHER0 + 1},
        {"about box", IDC_CMDABOUT, nullptr, IDOK, IDC_CMDABOUT},
        {"empty path message", IDC_CMDEXE, "错误", IDOK, IDC_CMDBROWSE},
    };
    // A row whose panel another test deactivated proves nothing about the focus: it runs again.
    int n = 0;
    const auto tryRow = [&n](const Row& r) {
        const TestFolder folder("keys-focus-" + std::to_string(n++));
        const Panel panel(folder, "");
        if (!panel.window()) {
            ADD_FAILURE() << r.name << ": no panel";
            return true;
        }
        bool disturbed = false;
        if (!FocusOn(panel, r.focused, &disturbed)) {
            if (disturbed || Deactivated(panel)) return false;
            ADD_FAILURE() << r.name << ": not focused";
            return true;
        }
        panel.Press(r.focused);
        HWND box = panel.WaitForDialog(r.title ? FromUtf8(r.title).c_str() : nullptr);
        if (!box) {
            ADD_FAILURE() << r.name << ": no box";
            return true;
        }
        const bool confirmBrowse = r.focused == IDC_CMDBROWSE && r.button == IDOK;
        if (confirmBrowse) {
            const std::string file = folder.path() + "innounp.exe";
            Send(FileNameBox(box), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(file.c_str()));
        }
        PostMessageA(box, WM_COMMAND, r.button, 0);
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(box); }, 5000)) << r.name << ": box closed";
        WaitFor([&] { return panel.Focus() == panel.Item(r.after); }, 3000);
        if (panel.Focus() != panel.Item(r.after) && Deactivated(panel)) return false;
        EXPECT_EQ(panel.Focus(), panel.Item(r.after))
            << r.name << " (the focus is on control " << GetDlgCtrlID(panel.Focus()) << ")";
        if (confirmBrowse) {
            EXPECT_EQ(panel.Text(IDC_TXTFILE), "\"" + folder.path() + "innounp.exe\"") << r.name;
        }
        return true;
    };
    for (const Row& r : rows) {
        bool done = false;
        for (int attempt = 0; attempt < 3 && !done; ++attempt) done = tryRow(r);
        EXPECT_TRUE(done) << r.name << ": deactivated by other windows on every attempt";
    }
}

}  // namespace
