// The right-click menus of the file list and the log, as the window shows them when a control or
// one of its parents passes the request on.
#include "support/MainWindow.h"

#include "win/mainwindow/Mainfrm.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <thread>

using namespace quillon;

namespace {

struct MenuSearch {
    DWORD pid;
    HWND found = nullptr;
};

BOOL CALLBACK FindMenuWindow(HWND w, LPARAM lp)
{
    auto* s = reinterpret_cast<MenuSearch*>(lp);
    char cls[16] = {};
    GetClassNameA(w, cls, sizeof cls);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == s->pid && IsWindowVisible(w) && lstrcmpA(cls, "#32768") == 0) {
        s->found = w;
        return FALSE;
    }
    return TRUE;
}

class ContextMenus : public MainWindowTest {
protected:
    ContextMenus() : MainWindowTest("menus") {}

    // Sends the request on this thread, which then tracks the menu in its own loop; a helper
    // thread notes which menu came up and closes it.
    HMENU MenuShownFor(HWND target, WPARAM wp, LPARAM lp)
    {
        std::atomic<HMENU> shown{nullptr};
        std::thread watcher([&] {
            for (int i = 0; i < 250; ++i) {
                MenuSearch s{GetCurrentProcessId()};
                EnumWindows(FindMenuWindow, reinterpret_cast<LPARAM>(&s));
                if (s.found) {
                    shown = reinterpret_cast<HMENU>(SendMessageA(s.found, MN_GETHMENU, 0, 0));
                    PostMessageA(s.found, WM_KEYDOWN, VK_ESCAPE, 0);
                    PostMessageA(s.found, WM_KEYUP, VK_ESCAPE, 0);
                    return;
                }
                Sleep(20);
            }
        });
        SendMessageA(target, WM_CONTEXTMENU, wp, lp);
        watcher.join();
        return shown;
    }
};

}

TEST_F(ContextMenus, ListMenuWhenTheListsParentPassesTheKeyboardRequestOn)
{
    Start();
    ShowWindow(frm_->Handle(), SW_SHOWNOACTIVATE);
    SetFocus(frm_->ListView());
    HWND pane = GetParent(frm_->ListView());
    ASSERT_NE(pane, frm_->Handle()) << "the list stands in a pane of the splitter";
    EXPECT_EQ(MenuShownFor(frm_->Handle(), reinterpret_cast<WPARAM>(pane), -1), frm_->PopupMenu());
}

TEST_F(ContextMenus, LogMenuInPlaceOfTheEditBoxsOwn)
{
    Start();
    ShowWindow(frm_->Handle(), SW_SHOWNOACTIVATE);
    EXPECT_EQ(MenuShownFor(frm_->TxtLog(), reinterpret_cast<WPARAM>(frm_->TxtLog()), -1), frm_->LogMenu());
}
