// The main window: what a user sees in a started quillon.exe (read from outside the process),
// and the menus, short cuts, check marks and closing of a window made in this process.
#include "support/MainWindow.h"
#include "support/Remote.h"
#include "support/TestPaths.h"

#include "win/base/AnsiText.h"
#include "win/language/LangUnit.h"
#include "win/mainwindow/Mainfrm.h"
#include "win/mainwindow/MainfrmIds.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace quillon;

namespace {

// The tool bar as designed, in order; texts of the built-in table and of the English fixture.
struct ExpectedButton {
    // Zero in separator rows, whose two texts are null; loops over the table must skip those rows
    // before using a text.
    int command;
    BYTE style;
    const char* chinese;
    const char* english;
};
// The row order is the expected order on the bar, and both the Chinese and the English test index
// it by button position.
const ExpectedButton kButtons[] = {
    {ID_OPEN, BTNS_DROPDOWN, "打开", "Open"},
    {ID_CLOSE, BTNS_BUTTON, "关闭", "Close"},
    {ID_SELECTALL, BTNS_BUTTON, "全选", "Select All"},
    {ID_UNPACK, BTNS_BUTTON, "提取", "Extract"},
    {0, BTNS_SEP, nullptr, nullptr},
    {ID_ONTOP, BTNS_CHECK, "置顶", "On Top"},
    {ID_LOG, BTNS_CHECK, "日志", "Log"},
    {0, BTNS_SEP, nullptr, nullptr},
    {ID_HELP, BTNS_BUTTON, "帮助", "Help"},
    {ID_ABOUT, BTNS_BUTTON, "关于", "About"},
    {0, BTNS_SEP, nullptr, nullptr},
    {ID_EXIT, BTNS_BUTTON, "退出", "Exit"},
};

// A column as the list should report it: the text in both languages, the width in pixels and the
// alignment.
struct ExpectedColumn {
    const char* chinese;
    const char* english;
    int width;
    int format;
};
const ExpectedColumn kColumns[] = {
    {"文件名称", "File name", 120, LVCFMT_LEFT},
    {"大小", "Size", 60, LVCFMT_RIGHT},
    {"类型", "Type", 90, LVCFMT_LEFT},
    {"时间", "Time", 110, LVCFMT_LEFT},
    {"路径", "Path", 130, LVCFMT_LEFT},
};

// Gives null both when no window of the class exists and when there are several, so an unexpected
// second control fails the caller's check and is not silently ignored.
HWND One(HWND parent, const char* cls)
{
    auto found = remote::FindDescendants(parent, cls);
    return found.size() == 1 ? found[0] : nullptr;
}

// The log: the one multi-line text box (the parameter box has a text field of its own).
HWND LogBox(HWND window)
{
    // The text field inside a combo box is an Edit too, but a single-line one, so the multi-line
    // style tells the two apart.
    for (HWND w : remote::FindDescendants(window, "Edit"))
        if (GetWindowLongA(w, GWL_STYLE) & ES_MULTILINE) return w;
    return nullptr;
}

// One started program shared by the checks of its first look.
class StartedWindow : public ::testing::Test {
protected:
    // Runs once for the whole suite, so its tests must leave the program as they found it; they
    // read it and change nothing. The folder comes first because the program is started from the
    // exe inside it.
    static void SetUpTestSuite()
    {
        folder_ = new testpaths::ProgramFolder("look");
        program_ = new remote::Program(folder_->Exe(), "", "TFrmMain");
        // Printed for information; no check depends on the time.
        std::printf("start-up to shown window: %lu ms\n", static_cast<unsigned long>(program_->StartMilliseconds()));
    }
    static void TearDownTestSuite()
    {
        // The program goes before the folder, as Windows does not let the exe of a running process
        // be deleted.
        delete program_;
        delete folder_;
    }
    // A fatal failure here keeps the test body from running, so the tests can use the window
    // handle without checking it again.
    void SetUp() override { ASSERT_NE(program_->Window(), nullptr) << "the window did not appear"; }

    static HWND Window() { return program_->Window(); }
    static HANDLE Process() { return program_->Process(); }

    // Static, because the suite-wide set-up has no test object to store them in.
    static testpaths::ProgramFolder* folder_;
    static remote::Program* program_;
};
testpaths::ProgramFolder* StartedWindow::folder_ = nullptr;
remote::Program* StartedWindow::program_ = nullptr;

}

TEST_F(StartedWindow, CaptionSizeAndCentredPlace)
{
    EXPECT_EQ(remote::Text(Window()), "Tarrowind");
    RECT r, client;
    GetWindowRect(Window(), &r);
    GetClientRect(Window(), &client);
    EXPECT_EQ(r.right - r.left, 650);
    EXPECT_EQ(r.bottom - r.top, 445);
    // No settings file: centred by the client size, each half rounded towards zero.
    EXPECT_EQ(r.left, GetSystemMetrics(SM_CXSCREEN) / 2 - client.right / 2);
    // Halving each number first can differ by a pixel from halving the difference: a 768-high
    // screen and a 407-high client area give 384 - 203 = 181, while (768 - 407) / 2 gives 180.
    EXPECT_EQ(r.top, GetSystemMetrics(SM_CYSCREEN) / 2 - client.bottom / 2);
    // DragAcceptFiles sets this extended style, so the registration can be read from outside the
    // process.
    EXPECT_TRUE(GetWindowLongA(Window(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES) << "dropped files registered";
    EXPECT_FALSE(GetWindowLongA(Window(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(StartedWindow, ToolButtonsInOrderWithTheirCaptionsAndStates)
{
    HWND tb = One(Window(), TOOLBARCLASSNAMEA);
    ASSERT_NE(tb, nullptr);
    const auto buttons = remote::ToolButtons(Process(), tb);
    // Fatal on a mismatch, since the loop indexes the expected table by the position of the actual
    // button.
    ASSERT_EQ(buttons.size(), std::size(kButtons));
    // Counts real buttons and passes over separators. ID_ONTOP, for instance, sits at position 5
    // behind one separator and must have image 4.
    int image = 0;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const auto& want = kButtons[i];
        const auto& got = buttons[i];
        SCOPED_TRACE("button " + std::to_string(i));
        // The mask drops other style bits the bar may carry. BTNS_BUTTON is zero, so a plain
        // button must have none of the three masked bits.
        EXPECT_EQ(got.style & (BTNS_SEP | BTNS_CHECK | BTNS_DROPDOWN), want.style);
        if (want.style == BTNS_SEP) {
            // For a separator the tool bar keeps the width in the field that holds the image index
            // of a button.
            EXPECT_EQ(got.image, 8) << "separators are 8 wide";
            continue;
        }
        EXPECT_EQ(got.command, want.command);
        EXPECT_EQ(got.text, AnsiFromUtf8(want.chinese));
        EXPECT_EQ(got.image, image++) << "images in the designed order";
        EXPECT_EQ((got.state & TBSTATE_ENABLED) != 0, want.command != ID_UNPACK) << "only tbUnpack is disabled";
        EXPECT_EQ((got.state & TBSTATE_CHECKED) != 0, want.command == ID_LOG) << "log shown, not on top";
    }
    // The message returns the size in its result, height in the high word, and passes no pointer,
    // so it works across processes without help from the remote functions.
    EXPECT_EQ(HIWORD(SendMessageA(tb, TB_GETBUTTONSIZE, 0, 0)), 35);
    EXPECT_FALSE(GetWindowLongA(tb, GWL_STYLE) & TBSTYLE_LIST) << "captions under the images";
    EXPECT_TRUE(GetWindowLongA(tb, GWL_STYLE) & TBSTYLE_FLAT);
}

TEST_F(StartedWindow, ListColumnsAndStyle)
{
    HWND list = One(Window(), WC_LISTVIEWA);
    ASSERT_NE(list, nullptr);
    const auto cols = remote::ListColumns(Process(), list);
    ASSERT_EQ(cols.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(cols[i].text, AnsiFromUtf8(kColumns[i].chinese)) << "column " << i;
        EXPECT_EQ(cols[i].width, kColumns[i].width) << "column " << i;
        EXPECT_EQ(cols[i].format, kColumns[i].format) << "column " << i;
    }
    const LONG style = GetWindowLongA(list, GWL_STYLE);
    // The view type is a value in a two-bit field and not a flag, so it is masked and compared.
    EXPECT_EQ(style & LVS_TYPEMASK, LVS_REPORT);
    EXPECT_FALSE(style & LVS_SINGLESEL);
    EXPECT_FALSE(style & LVS_EDITLABELS);
    EXPECT_TRUE(style & LVS_SHOWSELALWAYS);
    // Without this style a list view destroys its image lists when it is itself destroyed.
    EXPECT_TRUE(style & LVS_SHAREIMAGELISTS) << "the system's image list must never be destroyed";
}

TEST_F(StartedWindow, StatusBarPanels)
{
    HWND sb = One(Window(), STATUSCLASSNAMEA);
    ASSERT_NE(sb, nullptr);
    // Parts are reported as right edges and not as widths: 90, then 90 + 200 = 290, and -1 for a
    // part that runs to the edge of the window.
    EXPECT_EQ(remote::StatusParts(Process(), sb), (std::vector<int>{90, 290, -1})) << "widths 90 and 200, the last to the edge";
    for (int part = 0; part < 3; ++part) EXPECT_EQ(remote::StatusText(Process(), sb, part), "") << part;
}

TEST_F(StartedWindow, PanesParameterBoxAndLog)
{
    HWND list = One(Window(), WC_LISTVIEWA);
    HWND log = LogBox(Window());
    HWND combo = One(Window(), WC_COMBOBOXA);
    HWND label = One(Window(), "Static");
    // All four handles are needed below, so one missing or ambiguous control ends the test here.
    ASSERT_TRUE(list && log && combo && label);

    EXPECT_TRUE(IsWindowVisible(log)) << "the log pane is shown";
    const LONG logStyle = GetWindowLongA(log, GWL_STYLE);
    EXPECT_TRUE(logStyle & ES_MULTILINE);
    EXPECT_TRUE(logStyle & ES_READONLY);
    EXPECT_TRUE(logStyle & WS_VSCROLL);

    EXPECT_EQ(remote::Text(label), AnsiFromUtf8("附加参数："));
    // The two low bits hold the kind of combo box: 1 simple, 2 drop-down, 3 drop-down list.
    // Comparing the whole field matters, as testing the bit for 2 alone would accept a list
    // without a text field.
    EXPECT_EQ(GetWindowLongA(combo, GWL_STYLE) & 3, CBS_DROPDOWN) << "a combo box with a text field";
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 1) << "the empty item 0 of the history";

    HWND panel = GetParent(combo);
    // The label and the combo box must share a parent, because their positions are compared in
    // that panel's coordinates.
    ASSERT_EQ(GetParent(label), panel);
    RECT panelRect = remote::RectIn(panel, GetParent(panel));
    EXPECT_EQ(panelRect.bottom - panelRect.top, 25) << "command panel height";
    RECT lb = remote::RectIn(label, panel);
    EXPECT_EQ(lb.left, 8);
    EXPECT_EQ(lb.top, 7);
    RECT cb = remote::RectIn(combo, panel);
    RECT outer;
    GetWindowRect(Window(), &outer);
    EXPECT_EQ(cb.left, lb.right + 10);
    // The width is worked out from the outer width of the main window, not from the panel. With
    // the window at 650 and the box starting at 78, it is 650 - 78 - 20 = 552.
    EXPECT_EQ(cb.right - cb.left, (outer.right - outer.left) - cb.left - 20);
    EXPECT_EQ(cb.top, 3);

    // The list fills the upper pane above the panel; the log lies below both.
    RECT lv = remote::RectIn(list, Window());
    // The three controls may have different parents, so their rectangles are taken relative to the
    // main window before their edges are compared.
    RECT pn = remote::RectIn(panel, Window());
    RECT lg = remote::RectIn(log, Window());
    EXPECT_EQ(lv.bottom, pn.top);
    EXPECT_EQ(lg.top, pn.bottom + 7) << "the 7-pixel bar between the panes";
}

TEST(StartedWindowArguments, FolderOrMissingFileOpensNothingAndShowsNoMessage)
{
    testpaths::ProgramFolder folder("args");
    // Both arguments are quoted so that a path with spaces arrives as one argument. The first
    // names an existing folder, the second a file that was never made.
    for (const std::string& arg : {"\"" + folder.path() + "\"", "\"" + folder.File("missing.exe") + "\""}) {
        remote::Program p(folder.Exe(), arg, "TFrmMain");
        ASSERT_NE(p.Window(), nullptr) << arg;
        EXPECT_EQ(remote::Text(p.Window()), "Tarrowind") << arg;
        // Only this program's boxes count: other tests on the same display show theirs.
        size_t boxes = 0;
        // This is the system's window class for dialogs, which message boxes use as well.
        for (HWND w : remote::FindDescendants(GetDesktopWindow(), "#32770")) {
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            if (pid == p.Id()) ++boxes;
        }
        EXPECT_EQ(boxes, 0u) << "no message box: " << arg;
        // An ordinary close within the time limit, followed by exit code 0, shows that the bad
        // argument left neither a hang nor an error behind.
        EXPECT_TRUE(p.CloseAndWait(5000)) << arg;
        EXPECT_EQ(p.ExitCode(), 0u) << arg;
    }
}

TEST(StartedWindowLanguage, EnglishModuleGivesItsTexts)
{
    testpaths::ProgramFolder folder("english");
    // The module must be in the Languages folder before the program starts, since the command line
    // selects it by number at start-up.
    folder.CopyIn(testpaths::LangFixture("en/1033.lng"), "Languages\\1033.lng");
    remote::Program p(folder.Exe(), "-L1033", "TFrmMain");
    ASSERT_NE(p.Window(), nullptr);
    HWND tb = One(p.Window(), TOOLBARCLASSNAMEA);
    const auto buttons = remote::ToolButtons(p.Process(), tb);
    ASSERT_EQ(buttons.size(), std::size(kButtons));
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Separators have no text to compare.
        if (!kButtons[i].english) continue;
        EXPECT_EQ(buttons[i].text, kButtons[i].english) << "button " << i;
    }
    const auto cols = remote::ListColumns(p.Process(), One(p.Window(), WC_LISTVIEWA));
    ASSERT_EQ(cols.size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(cols[i].text, kColumns[i].english) << "column " << i;
    EXPECT_EQ(remote::Text(One(p.Window(), "Static")), "Extra parameters:");
}

namespace {

// A main window made in this process, with the built-in texts or a module's.
class WindowInProcess : public MainWindowTest {
protected:
    WindowInProcess() : MainWindowTest("inproc") {}

    std::string ItemText(HMENU menu, int pos)
    {
        // Holds up to 511 characters and stays an empty string if the menu gives nothing. The text
        // comes back raw, with its ampersand and with the tab before the short cut.
        char buf[512] = {};
        GetMenuStringA(menu, static_cast<UINT>(pos), buf, sizeof buf, MF_BYPOSITION);
        return buf;
    }

    // A key press sent the way the message loop sees it, with the given modifiers held.
    bool Press(HWND target, WORD key, bool ctrl, bool shift = false)
    {
        // The high bit of an entry means the key is down. The other keys keep their present state,
        // and both modifiers are left released afterwards so that one press cannot affect the
        // next.
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_CONTROL] = ctrl ? 0x80 : 0;
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(keys);
        MSG m{target, WM_KEYDOWN, key, 1, GetTickCount(), {}};
        // True means the window used the key. On false the message is not dispatched here, so the
        // target control never receives it and its own reaction is not tested.
        const bool used = frm_->PreTranslateMessage(m);
        keys[VK_CONTROL] = keys[VK_SHIFT] = 0;
        SetKeyboardState(keys);
        return used;
    }

    void AddRows(int n)
    {
        // Rows go in at positions 0 to n - 1, which suits a list that is empty beforehand.
        for (int i = 0; i < n; ++i) {
            LVITEMA it{};
            it.mask = LVIF_TEXT;
            it.iItem = i;
            std::string text = "row" + std::to_string(i);
            it.pszText = text.data();
            SendMessageA(frm_->ListView(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&it));
        }
    }
    int SelectedRows() { return static_cast<int>(SendMessageA(frm_->ListView(), LVM_GETSELECTEDCOUNT, 0, 0)); }
    bool TopMost() { return (GetWindowLongA(frm_->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }
};

// One expected menu item. For a separator the caption and the two flags are ignored; the test
// looks at the separator flag alone.
struct MenuRow {
    int id;  // 0: separator
    const char* caption;
    bool enabled;
    bool checked;
};

}

TEST_F(WindowInProcess, MenusHoldEveryItemWithShortCutAndState)
{
    Start();
    // Captions include the ampersand of the access key and, after the tab, the short cut as shown.
    // In the starting state the extract item is the disabled one and the log item the checked one.
    const MenuRow popup[] = {
        {ID_OPEN, "打开(&O)\tCtrl+O", true, false},
        {ID_CLOSE, "关闭(&C)\tCtrl+Q", true, false},
        {ID_UNPACK, "提取到(&G)\tCtrl+G", false, false},
        {0, "", true, false},
        {ID_SELECTALL, "全选(&A)\tCtrl+A", true, false},
        {ID_UNSELECT, "反选(&U)\tCtrl+U", true, false},
        {0, "", true, false},
        {ID_ONTOP, "窗口至顶显示(&T)\tCtrl+T", true, false},
        {ID_RIGHTKEY, "关联右键菜单(&M)\tCtrl+M", true, false},
        {ID_LOG, "日志显示(&L)\tCtrl+L", true, true},
        {0, "", true, false},
        {ID_EXIT, "退出(&E)\tCtrl+X", true, false},
    };
    // The separator comes last because entries for recent files would follow it; here the list is
    // still empty.
    const MenuRow history[] = {
        {ID_CLEARHISTORY, "清空历史(&C)", true, false},
        {0, "", true, false},
    };
    const MenuRow log[] = {
        {ID_R_COPY, "复制(&C)\tCtrl+C", true, false},
        {ID_R_SELECTALL, "全选\tCtrl+Shift+A", true, false},
        {ID_R_CLEANLOG, "清空日志(&L)\tCtrl+D", true, false},
        {ID_R_LOGSAVEAS, "日志另存为(&S)\tCtrl+S", true, false},
    };
    struct Menu {
        const char* name;
        HMENU menu;
        const MenuRow* rows;
        int count;
    };
    const Menu menus[] = {
        {"PopupMenu", frm_->PopupMenu(), popup, static_cast<int>(std::size(popup))},
        {"HistoryMenu", frm_->HistoryMenu(), history, static_cast<int>(std::size(history))},
        {"LogMenu", frm_->LogMenu(), log, static_cast<int>(std::size(log))},
    };
    for (const Menu& m : menus) {
        // A fatal check, so that the rows compared below exist and no extra item goes unnoticed.
        ASSERT_EQ(GetMenuItemCount(m.menu), m.count) << m.name;
        for (int i = 0; i < m.count; ++i) {
            const MenuRow& r = m.rows[i];
            SCOPED_TRACE(std::string(m.name) + " item " + std::to_string(i));
            // Items are addressed by position, which also reaches separators.
            const UINT state = GetMenuState(m.menu, static_cast<UINT>(i), MF_BYPOSITION);
            if (!r.id) {
                EXPECT_TRUE(state & MF_SEPARATOR);
                continue;
            }
            EXPECT_EQ(static_cast<int>(GetMenuItemID(m.menu, i)), r.id);
            EXPECT_EQ(ItemText(m.menu, i), AnsiFromUtf8(r.caption));
            EXPECT_EQ((state & MF_GRAYED) == 0, r.enabled);
            EXPECT_EQ((state & MF_CHECKED) != 0, r.checked);
        }
    }
}

TEST_F(WindowInProcess, CheckMarksFollowTheButtons)
{
    Start();
    // A click on a check-style button flips it before the command arrives.
    auto clickButton = [&](int id) {
        SendMessageA(frm_->ToolBar(), TB_CHECKBUTTON, id, MAKELPARAM(!frm_->ButtonPressed(id), 0));
        SendMessageA(frm_->Handle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(frm_->ToolBar()));
    };
    // A menu choice carries no control handle and flips nothing beforehand, so here the handler
    // itself has to bring the button, the check mark and the window into step.
    auto clickMenu = [&](int id) { SendMessageA(frm_->Handle(), WM_COMMAND, MAKEWPARAM(id, 0), 0); };

    clickButton(ID_ONTOP);
    EXPECT_TRUE(frm_->ButtonPressed(ID_ONTOP));
    EXPECT_TRUE(frm_->MenuChecked(ID_ONTOP));
    EXPECT_TRUE(TopMost());
    // Switching on by button and off by menu shows that both work on one state and do not each
    // keep their own.
    clickMenu(ID_ONTOP);
    EXPECT_FALSE(frm_->ButtonPressed(ID_ONTOP)) << "button then menu: normal again";
    EXPECT_FALSE(frm_->MenuChecked(ID_ONTOP));
    EXPECT_FALSE(TopMost());

    EXPECT_TRUE(frm_->Panes().LowerVisible());
    clickButton(ID_LOG);
    EXPECT_FALSE(frm_->ButtonPressed(ID_LOG));
    EXPECT_FALSE(frm_->MenuLogChecked());
    EXPECT_FALSE(frm_->Panes().LowerVisible());
    // The style bit is read directly because IsWindowVisible would also depend on whether the
    // parent windows are shown.
    EXPECT_FALSE(GetWindowLongA(frm_->Panes().LowerRight().Handle(), GWL_STYLE) & WS_VISIBLE);
    RECT upper, whole;
    GetClientRect(frm_->Panes().UpperLeft().Handle(), &upper);
    GetClientRect(frm_->Panes().Handle(), &whole);
    // Equal heights mean that the bar has gone as well as the lower pane.
    EXPECT_EQ(upper.bottom, whole.bottom) << "a hidden log leaves the splitter to the list";
    clickMenu(ID_LOG);
    EXPECT_TRUE(frm_->ButtonPressed(ID_LOG));
    EXPECT_TRUE(frm_->MenuLogChecked());
    EXPECT_TRUE(GetWindowLongA(frm_->Panes().LowerRight().Handle(), GWL_STYLE) & WS_VISIBLE);
}

TEST_F(WindowInProcess, ShortCutsReachTheMenuCommands)
{
    Start();
    AddRows(4);
    HWND list = frm_->ListView();

    EXPECT_TRUE(Press(list, 'A', true)) << "Ctrl+A on the list";
    EXPECT_EQ(SelectedRows(), 4);
    // Rows 1 and 3 are cleared, leaving 0 and 2. Inverting selects 1 and 3, again two rows, so the
    // count alone proves nothing and row 1 is checked by itself.
    ListView_SetItemState(list, 1, 0, LVIS_SELECTED);
    ListView_SetItemState(list, 3, 0, LVIS_SELECTED);
    EXPECT_TRUE(Press(list, 'U', true)) << "Ctrl+U inverts";
    EXPECT_EQ(SelectedRows(), 2);
    EXPECT_EQ(ListView_GetItemState(list, 1, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));

    EXPECT_TRUE(Press(list, 'T', true));
    EXPECT_TRUE(frm_->MenuChecked(ID_ONTOP));
    EXPECT_TRUE(frm_->ButtonPressed(ID_ONTOP));
    EXPECT_TRUE(Press(list, 'L', true));
    EXPECT_FALSE(frm_->MenuLogChecked());
    EXPECT_FALSE(frm_->ButtonPressed(ID_LOG));
    // Shows the log again before the following steps use it.
    EXPECT_TRUE(Press(list, 'L', true));

    EXPECT_FALSE(Press(list, 'A', false)) << "plain A goes to the list";
    // The same key is taken when the log is the target, as tested further down: the target window
    // decides which short cuts apply.
    EXPECT_FALSE(Press(list, 'D', true)) << "log keys belong to the log";

    SetWindowTextA(frm_->TxtLog(), "first line\r\nsecond line");
    EXPECT_TRUE(Press(frm_->TxtLog(), 'A', true, true)) << "Ctrl+Shift+A on the log";
    // Start values that cannot be the right answer, so the checks pass only if the message fills
    // both in.
    DWORD from = 1, to = 0;
    SendMessageA(frm_->TxtLog(), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, static_cast<DWORD>(GetWindowTextLengthA(frm_->TxtLog())));
    EXPECT_TRUE(Press(frm_->TxtLog(), 'D', true)) << "Ctrl+D clears the log";
    EXPECT_EQ(GetWindowTextLengthA(frm_->TxtLog()), 0);

    // The parameter box keeps the editing keys; Ctrl+X there must not quit.
    HWND edit = FindWindowExA(frm_->CBParamList(), nullptr, "Edit", nullptr);
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(Press(edit, 'X', true));
    EXPECT_FALSE(frm_->ClosePending());
}

TEST_F(WindowInProcess, DisabledExtractKeyDoesNothingAndExitKeyCloses)
{
    Start();
    EXPECT_FALSE(frm_->UnpackEnabled());
    // Taking the key keeps it from reaching the list even though the command cannot run. The
    // window must still exist afterwards.
    EXPECT_TRUE(Press(frm_->ListView(), 'G', true)) << "the key is taken, the disabled command not run";
    ASSERT_NE(frm_->Handle(), nullptr);

    EXPECT_TRUE(Press(frm_->ListView(), 'X', true));
    // Ctrl+X arrives inside the command's handler: the window goes once that has returned.
    EXPECT_TRUE(frm_->ClosePending());
    EXPECT_NE(frm_->Handle(), nullptr);
    // Does the waiting close: the handle is null from here on, so nothing after this may use the
    // window.
    frm_->PerformPendingClose();
    EXPECT_EQ(frm_->Handle(), nullptr);
}

TEST_F(WindowInProcess, CloseDuringARunIsDeferredUntilTheRunHasReturned)
{
    Start();
    // Marks a run as started without unpacking anything, which is enough for the closing code to
    // see one in progress.
    ASSERT_TRUE(frm_->Runs().Flags().Start());
    const ULONGLONG t0 = GetTickCount64();
    // SendMessage returns only after the handler has finished, so the time measured includes the
    // wait inside it.
    SendMessageA(frm_->Handle(), WM_CLOSE, 0, 0);
    // The tick count moves in steps of several milliseconds: a loose lower bound.
    EXPECT_GE(GetTickCount64() - t0, 250u) << "FormCloseQuery waits 300 ms";
    EXPECT_TRUE(frm_->Runs().Flags().AbortAsked());
    EXPECT_TRUE(frm_->ClosePending());
    ASSERT_TRUE(IsWindow(frm_->Handle())) << "the run still uses the window";
    // While the run flag is set this must change nothing; the request stays pending and is carried
    // out by the same call after Finish.
    frm_->PerformPendingClose();
    EXPECT_TRUE(IsWindow(frm_->Handle())) << "still running";
    frm_->Runs().Flags().Finish(false);
    frm_->PerformPendingClose();
    EXPECT_EQ(frm_->Handle(), nullptr);
}

TEST_F(WindowInProcess, CloseInsideTheMessagePumpIsDeferred)
{
    Start();
    // Posted and not sent, so that the message waits in the queue and is handled from within
    // ProcessMessages; sending it would take the immediate path.
    PostMessageA(frm_->Handle(), WM_CLOSE, 0, 0);
    frm_->ProcessMessages();
    EXPECT_TRUE(frm_->ClosePending());
    EXPECT_TRUE(IsWindow(frm_->Handle()));
    EXPECT_FALSE(frm_->Runs().Flags().AbortAsked()) << "no run: nothing to abort";
    frm_->PerformPendingClose();
    EXPECT_EQ(frm_->Handle(), nullptr);
}

TEST_F(WindowInProcess, CloseOutsideAnyRunIsImmediate)
{
    Start();
    // With no run and no message pump on the stack nothing has to be waited for, so the window is
    // already gone when the call returns.
    SendMessageA(frm_->Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(frm_->Handle(), nullptr);
}

TEST_F(WindowInProcess, SmallestSizeAndParameterBoxOnResize)
{
    Start();
    // Zeroed first, so the smallest size read back has to come from the window's own handling.
    MINMAXINFO mm{};
    SendMessageA(frm_->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mm));
    EXPECT_EQ(mm.ptMinTrackSize.x, 540);
    EXPECT_EQ(mm.ptMinTrackSize.y, 415);

    // The starting width, the smallest allowed one and a wider one, in that order, so the box has
    // to shrink and then grow again.
    for (int width : {650, 540, 900}) {
        SetWindowPos(frm_->Handle(), nullptr, 0, 0, width, 500, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        HWND panel = frm_->CommandPanel().Handle();
        RECT lb = remote::RectIn(frm_->LbParam(), panel);
        RECT cb = remote::RectIn(frm_->CBParamList(), panel);
        EXPECT_EQ(cb.left, lb.right + 10) << "width " << width;
        // The same rule as at start-up, followed live: a box starting at 78 is 442 wide in a
        // 540-wide window and 802 wide in a 900-wide one.
        EXPECT_EQ(cb.right - cb.left, width - cb.left - 20) << "width " << width;
    }
}

TEST_F(WindowInProcess, SplitterKeepsItsPercentAndClosesAtTheHotSpot)
{
    Start();
    SetWindowPos(frm_->Handle(), nullptr, 0, 0, 650, 600, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A client rectangle starts at zero, so its bottom is the height.
    auto upperHeight = [&] {
        RECT r;
        GetClientRect(frm_->Panes().UpperLeft().Handle(), &r);
        return static_cast<int>(r.bottom);
    };
    auto splitterHeight = [&] {
        RECT r;
        GetClientRect(frm_->Panes().Handle(), &r);
        return static_cast<int>(r.bottom);
    };
    EXPECT_EQ(frm_->Panes().Percent(), 65);
    // The 7 pixels of the bar are taken off before the share is worked out, and the division
    // rounds down: a height of 500 gives 493 * 65 / 100 = 320.
    EXPECT_EQ(upperHeight(), (splitterHeight() - 7) * 65 / 100);
    SetWindowPos(frm_->Handle(), nullptr, 0, 0, 650, 800, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(upperHeight(), (splitterHeight() - 7) * 65 / 100) << "percent mode keeps the share";

    frm_->Panes().HotSpotCollapse();
    // Closing at the hot spot leaves the bar in place so that it can be clicked again. Hiding the
    // log through its command gives the list those 7 pixels too.
    EXPECT_EQ(upperHeight(), splitterHeight() - 7);
    EXPECT_FALSE(GetWindowLongA(frm_->Panes().LowerRight().Handle(), GWL_STYLE) & WS_VISIBLE);
    frm_->Panes().HotSpotRestore();
    // The share from before the collapse must come back, so collapsing may not overwrite the
    // stored percentage.
    EXPECT_EQ(upperHeight(), (splitterHeight() - 7) * 65 / 100);
}

TEST_F(WindowInProcess, MouseOnTheBarDragsOrClosesAtTheHotSpot)
{
    Start();
    SetWindowPos(frm_->Handle(), nullptr, 0, 0, 650, 600, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    HWND sp = frm_->Panes().Handle();
    RECT whole, upper;
    GetClientRect(sp, &whole);
    GetClientRect(frm_->Panes().UpperLeft().Handle(), &upper);
    // Three pixels down is the middle row of the 7-pixel bar, which begins where the upper pane
    // ends.
    const int barY = upper.bottom + 3;
    // On release the button is no longer held, so the key flags are zero; on press and move they
    // name the left button.
    auto mouse = [&](UINT msg, int x, int y) { SendMessageA(sp, msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y)); };

    // The hot spot is the middle half of the bar.
    mouse(WM_LBUTTONDOWN, whole.right / 2, barY);
    mouse(WM_LBUTTONUP, whole.right / 2, barY);
    EXPECT_TRUE(frm_->Panes().HotSpotClosed());
    GetClientRect(frm_->Panes().UpperLeft().Handle(), &upper);
    // The bar has moved to the bottom, so the upper pane was measured again; the old position
    // would now miss it.
    mouse(WM_LBUTTONDOWN, whole.right / 2, upper.bottom + 3);
    mouse(WM_LBUTTONUP, whole.right / 2, upper.bottom + 3);
    EXPECT_FALSE(frm_->Panes().HotSpotClosed());
    EXPECT_EQ(frm_->Panes().Percent(), 65);

    // Outside the hot spot the bar is dragged; the share follows in percent.
    const int x = whole.right / 8;
    // The earlier bar position is valid again because the second click restored the old share.
    mouse(WM_LBUTTONDOWN, x, barY);
    // The bar was gripped 3 pixels below its top, so the same 3 are added to the target. At a
    // height of 500 the pointer goes to 246 + 3 = 249 and the upper pane becomes 246 high, just
    // under half of 493; hence the tolerance of one percent.
    mouse(WM_MOUSEMOVE, x, (whole.bottom - 7) / 2 + 3);
    mouse(WM_LBUTTONUP, x, (whole.bottom - 7) / 2 + 3);
    EXPECT_FALSE(frm_->Panes().HotSpotClosed());
    EXPECT_NEAR(frm_->Panes().Percent(), 50, 1);
}

TEST_F(WindowInProcess, ModuleTextsAndFontReachTheControls)
{
    Start({"-L1033"}, "en/1033.lng");
    EXPECT_EQ(ItemText(frm_->PopupMenu(), 0), "&Open\tCtrl+O");
    EXPECT_EQ(ItemText(frm_->LogMenu(), 1), "Select All\tCtrl+Shift+A");
    // Each control is asked for its own font, since a font set on a parent window does not pass to
    // its children.
    for (HWND w : {frm_->ListView(), frm_->TxtLog(), frm_->CBParamList(), frm_->LbParam(), frm_->ToolBar(), frm_->StatusBar()}) {
        HFONT f = reinterpret_cast<HFONT>(SendMessageA(w, WM_GETFONT, 0, 0));
        ASSERT_NE(f, nullptr);
        LOGFONTA lf{};
        GetObjectA(f, sizeof lf, &lf);
        EXPECT_STREQ(lf.lfFaceName, "Arial");
        EXPECT_EQ(lf.lfWeight, FW_BOLD);
        HDC dc = GetDC(nullptr);
        // Points become pixels through the screen's resolution: at 96 dots per inch, 12 * 96 / 72
        // = 16. The negative sign means character height without internal leading.
        EXPECT_EQ(lf.lfHeight, -MulDiv(12, GetDeviceCaps(dc, LOGPIXELSY), 72));
        ReleaseDC(nullptr, dc);
    }
}
