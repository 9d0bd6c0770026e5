#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <map>
#include <vector>

#include "support/Panel.h"
#include "win/Controls.h"
#include "win/Global.h"
#include "win/Text.h"

namespace {

std::vector<HWND> TipWindows(DWORD pid) { return TopWindowsOf(pid, TOOLTIPS_CLASSA); }

struct TipInfo {
    int controlId = 0;
    UINT flags = 0;
    std::string text;
};

// What a tip window of the panel holds, read through memory of the panel's own. The title
// cannot be read back here (this Wine answers TTM_GETTITLE with nothing); the tests on a
// control of the test's own watch it being set.
TipInfo ReadTip(DWORD pid, HWND tip)
{
    TipInfo info;
    RemoteMemory memory(pid, 4096);
    constexpr size_t kBuffer = 1024;
    TTTOOLINFOA ti{};
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ti.lpszText = memory.address() + kBuffer;
    memory.Write(0, &ti, sizeof ti);
    DWORD_PTR ok = 0;
    SendMessageTimeoutA(tip, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(memory.address()),
                        SMTO_NORMAL, 5000, &ok);
    if (ok) {
        memory.Read(0, &ti, sizeof ti);
        info.controlId = GetDlgCtrlID(ti.hwnd);
        info.flags = ti.uFlags;
        std::string text(kBuffer, '\0');
        memory.Read(kBuffer, text.data(), text.size());
        info.text = text.c_str();
    }
    return info;
}

TEST(ToolTips, SixteenControlsHaveTheirBalloonsUntilQuit)
{
    const std::map<int, const char*> texts = {
        {IDC_OPCOMMAND0 + 0, "显示安装程序的一般信息"},
        {IDC_OPCOMMAND0 + 1, "显示文件的完整路径名、文件大小及时间戳"},
        {IDC_OPCOMMAND0 + 2, "从安装程序中提取文件( -d 则提取到当前目录)"},
        {IDC_OPCOMMAND0 + 3, "提取文件到同一个文件夹,不解析路径"},
        {IDC_CHKOPTION0 + 0, "自动处理模式(无人值守) - 不会提示输入密码或磁盘改变等信息"},
        {IDC_CHKOPTION0 + 1, "提取文件时不显示工作进度"},
        {IDC_CHKOPTION0 + 2, "提取内嵌文件(例如 许可文档、uninstall.exe)"},
        {IDC_CHKOPTION0 + 3, "当安装程序有加密时,在此指定密码"},
        {IDC_CHKOPTION0 + 4, "将文件提取到指定路径(可以是绝对或相对路径)"},
        {IDC_CHKOPTION0 + 5, "指定安装程序的当前路径名"},
        {IDC_CHKOPTION0 + 6, "不尝试新版本的解包"},
        {IDC_CHKOPTION0 + 7, "附加额外的参数"},
        {IDC_CHKOTHER0 + 0, "选中该项则只提取文件列表中所包含的文件"},
        {IDC_CHKOTHER0 + 1, "选中该项则只提取指定的文件"},
        {IDC_TXTFILE, "指定要解开的 Inno Setup 文件路径"},
        {IDC_CMDBROWSE, "浏览要解开的 Inno Setup 文件"},
    };
    TestFolder folder("tooltips");
    Panel panel(folder, "");
    ASSERT_NE(panel.window(), nullptr);
    const std::vector<HWND> tips = TipWindows(panel.pid());
    ASSERT_EQ(tips.size(), 16u);
    std::map<int, int> seen;
    for (HWND tip : tips) {
        const TipInfo info = ReadTip(panel.pid(), tip);
        ++seen[info.controlId];
        const auto text = texts.find(info.controlId);
        ASSERT_NE(text, texts.end()) << "a tip on control " << info.controlId;
        EXPECT_EQ(info.text, FromUtf8(text->second)) << "control " << info.controlId;
        EXPECT_EQ(info.flags & (TTF_SUBCLASS | TTF_TRANSPARENT), UINT(TTF_SUBCLASS | TTF_TRANSPARENT))
            << "control " << info.controlId;
        EXPECT_EQ(GetWindowLongPtrA(tip, GWL_STYLE) & (TTS_ALWAYSTIP | TTS_BALLOON),
                  TTS_ALWAYSTIP | TTS_BALLOON);
    }
    EXPECT_EQ(seen.size(), 16u) << "one tip per control";

    panel.Press(IDC_CMDQUIT);
    EXPECT_TRUE(panel.Ended(10000));
    EXPECT_TRUE(TipWindows(panel.pid()).empty());
}

// Messages sent to tool-tip windows on this thread, as AddToolTip sends them.
struct Sent {
    UINT msg;
    WPARAM wp;
    std::string text;  // TTM_SETTITLEA's title, TTM_ADDTOOLA's tip text
    TTTOOLINFOA tool;  // TTM_ADDTOOLA's record
};
std::vector<Sent>* g_sent = nullptr;

LRESULT CALLBACK Watch(int code, WPARAM wp, LPARAM lp)
{
    const auto* c = reinterpret_cast<const CWPSTRUCT*>(lp);
    char cls[32] = {};
    GetClassNameA(c->hwnd, cls, sizeof cls);
    if (code == HC_ACTION && g_sent && lstrcmpA(cls, TOOLTIPS_CLASSA) == 0 &&
        c->message >= WM_USER) {
        Sent s{c->message, c->wParam, std::string(), TTTOOLINFOA{}};
        if (c->message == TTM_SETTITLEA) s.text = reinterpret_cast<const char*>(c->lParam);
        if (c->message == TTM_ADDTOOLA) {
            const auto* ti = reinterpret_cast<const TTTOOLINFOA*>(c->lParam);
            memcpy(&s.tool, ti, TTTOOLINFOA_V2_SIZE);
            s.text = ti->lpszText;
        }
        g_sent->push_back(s);
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

// A control of this test's own, so the tip's settings can be watched and read back directly.
class OwnControl : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitCommonControls();
        parent_ = CreateWindowExA(0, "Static", "", WS_OVERLAPPED, 0, 0, 300, 200, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
        control_ = CreateWindowExA(0, "Button", "x", WS_CHILD | WS_VISIBLE, 10, 10, 120, 30,
                                   parent_, nullptr, GetModuleHandleA(nullptr), nullptr);
        g_sent = &sent_;
        hook_ = SetWindowsHookExA(WH_CALLWNDPROC, Watch, nullptr, GetCurrentThreadId());
    }
    void TearDown() override
    {
        UnhookWindowsHookEx(hook_);
        g_sent = nullptr;
        DestroyWindow(parent_);
    }
    const Sent* Find(UINT msg) const
    {
        for (const Sent& s : sent_)
            if (s.msg == msg) return &s;
        return nullptr;
    }

    HWND parent_ = nullptr;
    HWND control_ = nullptr;
    HHOOK hook_ = nullptr;
    std::vector<Sent> sent_;
};

TEST_F(OwnControl, TipCarriesColoursWidthTitleAndTheControlsArea)
{
    HWND tip = AddToolTip(control_, "some text", 1, "Vindral", 0xEFFBFF, 0);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(GetWindowLongPtrA(tip, GWL_EXSTYLE) & WS_EX_TOPMOST, WS_EX_TOPMOST);
    EXPECT_EQ(SendMessageA(tip, TTM_GETTIPBKCOLOR, 0, 0), 0xEFFBFF);
    EXPECT_EQ(SendMessageA(tip, TTM_GETTIPTEXTCOLOR, 0, 0), 0);
    EXPECT_EQ(SendMessageA(tip, TTM_GETMAXTIPWIDTH, 0, 0), 80);
    ASSERT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 1);

    const Sent* add = Find(TTM_ADDTOOLA);
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->tool.cbSize, UINT(TTTOOLINFOA_V2_SIZE));
    EXPECT_EQ(add->tool.uFlags, UINT(TTF_SUBCLASS | TTF_TRANSPARENT));
    EXPECT_EQ(add->tool.hwnd, control_);
    EXPECT_EQ(add->tool.uId, 0u);
    EXPECT_EQ(add->text, "some text");
    RECT client{};
    GetClientRect(control_, &client);
    EXPECT_TRUE(EqualRect(&add->tool.rect, &client));
    const Sent* title = Find(TTM_SETTITLEA);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->wp, 1u);
    EXPECT_EQ(title->text, "Vindral");

    char text[256] = {};
    TTTOOLINFOA ti{};
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ti.lpszText = text;
    ASSERT_TRUE(SendMessageA(tip, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&ti)));
    EXPECT_STREQ(text, "some text");
    DestroyWindow(tip);
}

TEST_F(OwnControl, EmptyTitleGivesTextOnly)
{
    HWND tip = AddToolTip(control_, "text", 1, "", 0xEFFBFF, 0);
    ASSERT_NE(tip, nullptr);
    EXPECT_NE(Find(TTM_ADDTOOLA), nullptr);
    EXPECT_EQ(Find(TTM_SETTITLEA), nullptr);
    DestroyWindow(tip);
}

}
