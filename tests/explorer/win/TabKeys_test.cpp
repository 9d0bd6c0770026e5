// Tab and Shift+Tab move the keyboard focus through the main window's tab stops: the file list,
// the parameter box and, while its pane is shown, the log.
#include "support/MainWindow.h"

#include "win/mainwindow/Mainfrm.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

using namespace quillon;

namespace {

enum Stop { List, Params, Log };

const char* StopName(Stop s)
{
    return s == List ? "list" : s == Params ? "parameter box" : "log";
}

class TabKeys : public MainWindowTest {
protected:
    TabKeys() : MainWindowTest("tabkeys") {}

    void SetUp() override
    {
        Start();
        ShowWindow(frm_->Handle(), SW_SHOWNOACTIVATE);
    }

    HWND StopWindow(Stop s)
    {
        return s == List ? frm_->ListView() : s == Params ? frm_->CBParamList() : frm_->TxtLog();
    }

    void ShowLog(bool shown)
    {
        if ((IsWindowVisible(frm_->TxtLog()) != FALSE) != shown) frm_->MenuLogClick();
        ASSERT_EQ(IsWindowVisible(frm_->TxtLog()) != FALSE, shown);
    }

    // The key goes to the focused control through the window's own pump, which previews keys
    // the way the program's message loop does; the modifiers are held meanwhile.
    void Press(WORD key, bool shift, bool ctrl = false)
    {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        keys[VK_CONTROL] = ctrl ? 0x80 : 0;
        SetKeyboardState(keys);
        PostMessageA(GetFocus(), WM_KEYDOWN, key, 1);
        frm_->ProcessMessages();
        keys[VK_SHIFT] = keys[VK_CONTROL] = 0;
        SetKeyboardState(keys);
    }

    // Which stop holds the focus; the parameter box's is in its edit field.
    std::string Focused()
    {
        HWND f = GetFocus();
        for (Stop s : {List, Params, Log}) {
            HWND w = StopWindow(s);
            if (f == w || IsChild(w, f)) {
                if (s == Params && f == w) return "parameter box itself, not its edit field";
                return StopName(s);
            }
        }
        return "none of the stops";
    }
};

struct Step {
    const char* name;
    bool logShown;
    Stop from;
    bool shift;
    Stop to;
};

const Step kSteps[] = {
    {"list forward to the parameter box", true, List, false, Params},
    {"parameter box forward to the log", true, Params, false, Log},
    {"log forward wraps to the list", true, Log, false, List},
    {"list backward wraps to the log", true, List, true, Log},
    {"log backward to the parameter box", true, Log, true, Params},
    {"parameter box backward to the list", true, Params, true, List},
    {"hidden log skipped forward", false, Params, false, List},
    {"hidden log skipped backward", false, List, true, Params},
};

}

TEST_F(TabKeys, MovesTheFocusThroughTheTabStopsInOrder)
{
    for (const Step& s : kSteps) {
        ShowLog(s.logShown);
        SetFocus(StopWindow(s.from));
        ASSERT_EQ(Focused(), StopName(s.from)) << s.name;
        Press(VK_TAB, s.shift);
        EXPECT_EQ(Focused(), StopName(s.to)) << s.name;
    }
}

TEST_F(TabKeys, FullRoundForwardAndBack)
{
    ShowLog(true);
    SetFocus(frm_->ListView());
    std::string round;
    for (bool shift : {false, false, false, true, true, true}) {
        Press(VK_TAB, shift);
        round += Focused() + ", ";
    }
    EXPECT_EQ(round, "parameter box, log, list, log, parameter box, list, ");
}

// Ctrl+Tab is not a focus key here: the list keeps the focus and gets the key itself.
TEST_F(TabKeys, CtrlTabLeavesTheFocus)
{
    SetFocus(frm_->ListView());
    Press(VK_TAB, false, true);
    EXPECT_EQ(Focused(), StopName(List));
}

// The key is taken before translation, so no tab character reaches the list's type-ahead.
TEST_F(TabKeys, TabIsConsumedByThePreview)
{
    SetFocus(frm_->ListView());
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    MSG m{frm_->ListView(), WM_KEYDOWN, VK_TAB, 1, GetTickCount(), {}};
    EXPECT_TRUE(frm_->PreTranslateMessage(m));
}
