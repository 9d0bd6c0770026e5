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

std::string ControlName(const Panel& panel, HWND h)
{
    if (!h) return "no control";
    if (!IsChild(panel.window(), h)) return "a window outside the panel";
    return "control " + std::to_string(GetDlgCtrlID(h));
}

// Walks the panel's tab order with the Tab key until the control has the focus.
testing::AssertionResult FocusOn(const Panel& panel, int id)
{
    for (int i = 0; i < 40 && panel.Focus() != panel.Item(id); ++i) {
        HWND before = panel.Focus();
        if (!IsChild(panel.window(), before))
            return testing::AssertionFailure() << "the focus is on " << ControlName(panel, before);
        PostMessageA(before, WM_KEYDOWN, VK_TAB, 0);
        // One key at a time: a second one posted while a slow panel still holds the first
        // would move the focus past the control after this has returned.
        if (!WaitFor([&] { return panel.Focus() != before; }, 10000))
            return testing::AssertionFailure()
                   << "Tab left the focus on " << ControlName(panel, before);
    }
    if (panel.Focus() == panel.Item(id)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the tab order never reached control " << id;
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
        ASSERT_TRUE(FocusOn(panel, IDC_OPCOMMAND0 + selected)) << row;
        PostMessageA(panel.Focus(), WM_KEYDOWN, s.key, 0);
        const int id = IDC_OPCOMMAND0 + s.option;
        // The key moves the focus, then selects the option.
        EXPECT_TRUE(WaitFor([&] { return panel.Ticked(id); }, 3000))
            << row << ": option " << s.option << " not selected";
        EXPECT_EQ(panel.Focus(), panel.Item(id))
            << row << " (the focus is on " << ControlName(panel, panel.Focus()) << ")";
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(panel.Ticked(IDC_OPCOMMAND0 + i), i == s.option) << row << ", option " << i;
        expected.command = commands[s.option];
        EXPECT_EQ(panel.Run(folder), ComposeCommand(expected)) << row;
        // The run gives the run button the focus right after enabling it again: the next walk
        // starts from there, not from a focus the panel is about to move.
        ASSERT_TRUE(WaitFor([&] { return panel.Focus() == panel.Item(IDC_CMDEXE); }, 5000))
            << row << ": after the run the focus is on " << ControlName(panel, panel.Focus());
        selected = s.option;
    }
}

// The file name box of the open dialog (edt1, or the combo box cmb13 of the newer layout).
HWND FileNameBox(HWND dialog)
{
    HWND box = GetDlgItem(dialog, 0x480);
    return box ? box : GetDlgItem(dialog, 0x47c);
}

struct ModalRow {
    const char* name;
    int focused;        // has the focus and is clicked
    const char* title;  // UTF-8; null: the box's title is the system's
    int button;         // closes the box
    int after;          // has the focus once the box is closed
};

void FocusComesBackAfter(const ModalRow& r, const std::string& folderName)
{
    const TestFolder folder(folderName);
    const Panel panel(folder, "");
    ASSERT_NE(panel.window(), nullptr) << "no panel";
    ASSERT_TRUE(FocusOn(panel, r.focused));
    panel.Press(r.focused);
    HWND box = panel.WaitForDialog(r.title ? FromUtf8(r.title).c_str() : nullptr);
    ASSERT_NE(box, nullptr) << "no box";
    const bool confirmBrowse = r.focused == IDC_CMDBROWSE && r.button == IDOK;
    if (confirmBrowse) {
        const std::string file = folder.path() + "innounp.exe";
        Send(FileNameBox(box), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(file.c_str()));
    }
    PostMessageA(box, WM_COMMAND, r.button, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }, 5000)) << "the box stays open";
    EXPECT_TRUE(WaitFor([&] { return panel.Focus() == panel.Item(r.after); }, 3000))
        << "the focus is on " << ControlName(panel, panel.Focus()) << ", not on control "
        << r.after;
    if (confirmBrowse) {
        EXPECT_EQ(panel.Text(IDC_TXTFILE), "\"" + folder.path() + "innounp.exe\"");
    }
}

TEST(Keyboard, TheFocusComesBackAfterEachModalBox)
{
    const ModalRow rows[] = {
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
    int n = 0;
    for (const ModalRow& r : rows) {
        SCOPED_TRACE(r.name);
        FocusComesBackAfter(r, "keys-focus-" + std::to_string(n++));
    }
}

}  // namespace
