#include "win/FrmMain.h"

#include <commctrl.h>
#include <shellapi.h>

#include <iterator>
#include <vector>

#include "core/Argument.h"
#include "core/Command.h"
#include "core/CommandLine.h"
#include "core/Options.h"
#include "core/SetupFile.h"
#include "core/Settings.h"
#include "win/Controls.h"
#include "win/DialogPrompts.h"
#include "win/Guarded.h"
#include "win/Text.h"

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kClientWidth = 6015 / kTwipsPerPixel;
constexpr int kClientHeight = 4875 / kTwipsPerPixel;
constexpr int kOpCommands = 4;
constexpr int kChkOptions = 8;
constexpr int kChkOthers = 2;

enum class Kind { Label, PathBox, LogBox, Button, DefaultButton, Option, Check, Frame };

struct Design {
    int id;
    Kind kind;
    int frame;  // 0: on the window; 1 to 4: inside that frame, placed relative to it
    const char* caption;  // UTF-8
    int left, top, width, height;  // twips
};

// The window's controls in tab order. The switch boxes' captions are the switches themselves.
const Design kDesign[] = {
    {IDC_LABEL1, Kind::Label, 0, "路径：", 150, 180, 540, 180},
    {IDC_TXTFILE, Kind::PathBox, 0, "", 720, 135, 4155, 270},
    {IDC_CMDBROWSE, Kind::Button, 0, "浏览(&B)", 4980, 98, 915, 345},
    {IDC_OPCOMMAND0 + 0, Kind::Option, 1, "无", 120, 240, 660, 225},
    {IDC_OPCOMMAND0 + 1, Kind::Option, 1, "-v", 840, 240, 495, 225},
    {IDC_OPCOMMAND0 + 2, Kind::Option, 1, "-x", 1590, 240, 495, 225},
    {IDC_OPCOMMAND0 + 3, Kind::Option, 1, "-e", 2340, 240, 495, 225},
    {IDC_CHKOPTION0 + 0, Kind::Check, 2, kSwitchCaptions[0], 120, 210, 495, 255},
    {IDC_CHKOPTION0 + 1, Kind::Check, 2, kSwitchCaptions[1], 720, 210, 495, 255},
    {IDC_CHKOPTION0 + 2, Kind::Check, 2, kSwitchCaptions[2], 1350, 210, 495, 255},
    {IDC_CHKOPTION0 + 3, Kind::Check, 2, kSwitchCaptions[3], 2010, 210, 495, 255},
    {IDC_CHKOPTION0 + 4, Kind::Check, 2, kSwitchCaptions[4], 2670, 210, 495, 255},
    {IDC_CHKOPTION0 + 5, Kind::Check, 2, kSwitchCaptions[5], 3330, 210, 495, 255},
    {IDC_CHKOPTION0 + 6, Kind::Check, 2, kSwitchCaptions[6], 3990, 210, 495, 255},
    {IDC_CHKOTHER0 + 0, Kind::Check, 3, "文件列表", 120, 240, 1035, 225},
    {IDC_CHKOTHER0 + 1, Kind::Check, 3, "文件掩码", 1620, 240, 1035, 255},
    {IDC_TXTOUTPUT, Kind::LogBox, 4, "", 90, 210, 5535, 1245},
    {IDC_CHKRIGHT, Kind::Check, 0, "添加到右键菜单(&R)", 150, 4470, 1845, 225},
    {IDC_CMDABOUT, Kind::Button, 0, "关于(&B)", 2130, 4410, 850, 345},
    {IDC_CMDDEFAULT, Kind::Button, 0, "默认(&D)", 3090, 4410, 850, 345},
    {IDC_CMDEXE, Kind::DefaultButton, 0, "执行(&E)", 4050, 4410, 850, 345},
    {IDC_CMDQUIT, Kind::Button, 0, "退出(&X)", 5010, 4410, 850, 345},
    {IDC_FRAME1 + 0, Kind::Frame, 0, "命令", 150, 540, 5715, 600},
    {IDC_FRAME1 + 1, Kind::Frame, 0, "选项", 150, 1260, 5715, 600},
    {IDC_FRAME1 + 2, Kind::Frame, 0, "杂项", 150, 1980, 5715, 600},
    {IDC_FRAME1 + 3, Kind::Frame, 0, "日志", 150, 2700, 5715, 1575},
    {IDC_CHKOPTION0 + 7, Kind::Check, 2, "附加参数", 4620, 210, 1035, 255},
};

const Design& FrameDesign(int frame)
{
    for (const Design& d : kDesign)
        if (d.id == IDC_FRAME1 + frame - 1) return d;
    return kDesign[0];
}

struct Tip {
    int id;
    const char* text;  // UTF-8
};

const Tip kTips[] = {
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

constexpr COLORREF kTipBackground = 0xEFFBFF;
constexpr COLORREF kTipText = 0;
constexpr int kTipInfoIcon = 1;
constexpr int kQuitRounds = 301;

// Every control takes dropped files from sources that post them (WM_DROPFILES); the drop itself
// is the window's.
LRESULT CALLBACK ForwardDrops(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR form)
{
    const HWND window = reinterpret_cast<HWND>(form);
    LRESULT result = 0;
    Guarded(window, [&] {
        if (msg == WM_DROPFILES) {
            result = SendMessageA(window, WM_DROPFILES, wp, lp);
            return;
        }
        if (msg == WM_NCDESTROY) RemoveWindowSubclass(h, ForwardDrops, 0);
        result = DefSubclassProc(h, msg, wp, lp);
    });
    return result;
}

// Releases a dropped file list.
struct DropFinish {
    void operator()(HDROP__* drop) const { DragFinish(drop); }
};

bool IsPushButton(HWND h)
{
    char cls[16] = {};
    GetClassNameA(h, cls, sizeof cls);
    if (lstrcmpiA(cls, "Button") != 0) return false;
    const LONG_PTR type = GetWindowLongPtrA(h, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

bool IsArrowKey(WPARAM key)
{
    return key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN;
}

// A modal box gives the focus back to the window, not to the control that had it: this puts it
// back on that control when the box has left it nowhere inside the window.
class FocusKeeper {
public:
    explicit FocusKeeper(HWND window) : window_(window), control_(GetFocus())
    {
        if (control_ && !IsChild(window_, control_)) control_ = nullptr;
    }
    ~FocusKeeper()
    {
        if (!control_ || !IsWindow(window_) || !IsWindow(control_)) return;
        HWND now = GetFocus();
        if (!now || (now != control_ && !IsChild(window_, now))) SetFocus(control_);
    }
    FocusKeeper(const FocusKeeper&) = delete;
    FocusKeeper& operator=(const FocusKeeper&) = delete;

private:
    HWND window_;
    HWND control_;
};

// Hands each tick of the option boxes to f with its check box: ChkOption's, then ChkOther's.
template <typename F>
void ForEachBox(OptionTicks& ticks, F f)
{
    for (size_t i = 0; i < ticks.chkOption.size(); ++i)
        f(IDC_CHKOPTION0 + static_cast<int>(i), ticks.chkOption[i]);
    for (size_t i = 0; i < ticks.chkOther.size(); ++i)
        f(IDC_CHKOTHER0 + static_cast<int>(i), ticks.chkOther[i]);
}

// Disables a window for the length of a scope; it is enabled again however the scope ends, so a
// run that failed leaves a run button that works.
class DisabledWindow {
public:
    explicit DisabledWindow(HWND window) : window_(window) { EnableWindow(window_, FALSE); }
    ~DisabledWindow() { EnableWindow(window_, TRUE); }
    DisabledWindow(const DisabledWindow&) = delete;
    DisabledWindow& operator=(const DisabledWindow&) = delete;

private:
    HWND window_;
};

std::string ModulePath()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

// The program's file name without its extension.
std::string ExeName(const std::string& modulePath)
{
    const size_t slash = LastBackslash(modulePath, IsAnsiLeadByte);
    std::string name = slash == std::string::npos ? modulePath : modulePath.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}

FrmMain::FrmMain() : options_(IsAnsiLeadByte) {}

// Only a start-up that failed half-way leaves the window here; a quit has destroyed it.
FrmMain::~FrmMain()
{
    if (hwnd_) DestroyWindow(hwnd_);
}

bool FrmMain::Create(HINSTANCE instance, int show)
{
    instance_ = instance;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = WndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kFrmMainClass;
    // The icon's image of each size the system asks for.
    const auto icon = [instance](int width, int height) {
        return static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(IDI_OSTREL), IMAGE_ICON,
                                             GetSystemMetrics(width), GetSystemMetrics(height), 0));
    };
    wc.hIcon = icon(SM_CXICON, SM_CYICON);
    wc.hIconSm = icon(SM_CXSMICON, SM_CYSMICON);
    RegisterClassExA(&wc);

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT r{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&r, style, FALSE, 0);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    if (!CreateWindowExA(0, kFrmMainClass, kFrmMainCaption, style, x, y, width, height, nullptr,
                         nullptr, instance, this))
        return false;
    CreateControls();
    Form_Load();
    ShowWindow(hwnd_, show);
    UpdateWindow(hwnd_);
    SetFocus(Item(IDC_TXTFILE));
    return true;
}

void FrmMain::CreateControls()
{
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    for (const Design& d : kDesign) {
        int left = d.left;
        int top = d.top;
        if (d.frame != 0) {
            left += FrameDesign(d.frame).left;
            top += FrameDesign(d.frame).top;
        }
        const char* cls = "Button";
        DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
        DWORD exStyle = 0;
        switch (d.kind) {
        case Kind::Label:
            cls = "Static";
            style |= SS_LEFT | SS_NOPREFIX;
            break;
        case Kind::PathBox:
            cls = "Edit";
            style |= WS_TABSTOP | ES_READONLY | ES_AUTOHSCROLL;
            exStyle = WS_EX_CLIENTEDGE;
            break;
        case Kind::LogBox:
            cls = "Edit";
            style |= WS_TABSTOP | ES_READONLY | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL |
                     WS_VSCROLL | WS_HSCROLL;
            exStyle = WS_EX_CLIENTEDGE;
            break;
        case Kind::Button:
            style |= WS_TABSTOP | BS_PUSHBUTTON;
            break;
        case Kind::DefaultButton:
            style |= WS_TABSTOP | BS_DEFPUSHBUTTON;
            break;
        case Kind::Option:
            style |= BS_RADIOBUTTON | (d.id == IDC_OPCOMMAND0 ? WS_GROUP : 0);
            break;
        case Kind::Check:
            style |= WS_TABSTOP | BS_CHECKBOX | (d.id == IDC_CHKOPTION0 ? WS_GROUP : 0);
            break;
        case Kind::Frame:
            style |= BS_GROUPBOX;
            break;
        }
        HWND h = CreateWindowExA(exStyle, cls, FromUtf8(d.caption).c_str(), style,
                                 left / kTwipsPerPixel, top / kTwipsPerPixel,
                                 d.width / kTwipsPerPixel, d.height / kTwipsPerPixel, hwnd_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(d.id)), instance_,
                                 nullptr);
        SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        DragAcceptFiles(h, TRUE);
        SetWindowSubclass(h, ForwardDrops, 0, reinterpret_cast<DWORD_PTR>(hwnd_));
    }
    DragAcceptFiles(hwnd_, TRUE);
    RegisterDropTargets();
    // Frames have no tab stop, so the bottom of the z-order changes no tab sequence; there the
    // controls placed inside them draw above them.
    for (int i = 0; i < 4; ++i)
        SetWindowPos(Item(IDC_FRAME1 + i), HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    // The label sizes itself to its text.
    HWND label = Item(IDC_LABEL1);
    HDC dc = GetDC(label);
    HGDIOBJ old = SelectObject(dc, font);
    const std::string caption = Text(IDC_LABEL1);
    SIZE extent{};
    GetTextExtentPoint32A(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    SetWindowPos(label, nullptr, 0, 0, extent.cx, extent.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    // The log is never trimmed: raise the text box's limit to the largest it takes.
    SendMessageA(Item(IDC_TXTOUTPUT), EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
    log_.Attach(Item(IDC_TXTOUTPUT));
    SetWindowTextA(Item(IDC_TXTOUTPUT), Settings::kContactLines);
}

void FrmMain::Form_Load()
{
    Dos = std::make_unique<::Dos>();
    Dos->ReceiveOutputs = [this](std::string& out, bool& isExit) { Dos_ReceiveOutputs(out, isExit); };
    Dos->ProcessMessages = [this] { PumpMessages(); };
    Dos->Idle = [this] { log_.Flush(); };

    options_.ClearExtra();
    // The design selects "-x"; the handlers set the variables that go with the design's state.
    ShowOpCommand(2);
    OpCommand_Click(2);
    ChkOption_Click(2);

    const ShellEntry entry = ThisShellEntry();
    ClassesRootStore registry;
    SetChkRight(IsShellMenuRegistered(registry, entry.verbKey + "\\command", entry.programFolder,
                                      entry.exeName, IsAnsiLeadByte));

    InitCommonControls();
    AddToolTips();

    const std::string arguments = ArgumentsText(GetCommandLineA());
    SetWindowTextA(Item(IDC_TXTFILE), arguments.c_str());
    if (!arguments.empty()) {
        const StartupPath start = SetupPathFromArguments(arguments);
        m_SetupPath = start.setupPath;
        SetWindowTextA(Item(IDC_TXTFILE), start.shown.c_str());
    }
}

void FrmMain::AddToolTips()
{
    static_assert(std::size(kTips) == std::tuple_size<decltype(tips_)>::value,
                  "one balloon slot per tip");
    for (size_t i = 0; i < tips_.size(); ++i)
        tips_[i].reset(AddToolTip(Item(kTips[i].id), FromUtf8(kTips[i].text), kTipInfoIcon,
                                  Caption(), kTipBackground, kTipText));
}

void FrmMain::DestroyToolTips()
{
    for (UniqueWindow& tip : tips_) tip.reset();
}

bool FrmMain::PreTranslate(MSG& m)
{
    // A key whose handling failed half-way goes no further.
    bool handled = true;
    Guarded(hwnd_, [&] { handled = PreviewKeys(m); });
    return handled;
}

bool FrmMain::PreviewKeys(MSG& m)
{
    if (!hwnd_ || (m.hwnd != hwnd_ && !IsChild(hwnd_, m.hwnd))) return false;
    if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
        if (m.wParam == VK_ESCAPE) {
            const int shift = (GetKeyState(VK_SHIFT) < 0 ? 1 : 0) |
                              (GetKeyState(VK_CONTROL) < 0 ? 2 : 0) |
                              (GetKeyState(VK_MENU) < 0 ? 4 : 0);
            Form_KeyDown(VK_ESCAPE, shift);
            return true;
        }
        if (m.message == WM_KEYDOWN && m.wParam == VK_TAB) {
            // The panel is no dialog, so the tab order is walked here.
            HWND next = GetNextDlgTabItem(hwnd_, GetFocus(), GetKeyState(VK_SHIFT) < 0);
            if (next) SetFocus(next);
            return true;
        }
        if (m.message == WM_KEYDOWN && IsArrowKey(m.wParam)) {
            // In the command group an arrow key selects the option it moves to.
            const int option = GetDlgCtrlID(m.hwnd) - IDC_OPCOMMAND0;
            if (GetParent(m.hwnd) == hwnd_ && option >= 0 && option < kOpCommands) {
                const bool back = m.wParam == VK_LEFT || m.wParam == VK_UP;
                const int next = (option + (back ? kOpCommands - 1 : 1)) % kOpCommands;
                SetFocus(Item(IDC_OPCOMMAND0 + next));
                SelectOpCommand(next);
                return true;
            }
        }
        if (m.message == WM_KEYDOWN && m.wParam == VK_RETURN) {
            // Enter clicks the focused push button, else the default button while it is enabled.
            HWND focus = GetFocus();
            if (focus && IsChild(hwnd_, focus) && IsPushButton(focus))
                SendMessageA(focus, BM_CLICK, 0, 0);
            else if (IsWindowEnabled(Item(IDC_CMDEXE)))
                SendMessageA(Item(IDC_CMDEXE), BM_CLICK, 0, 0);
            return true;
        }
    }
    return IsDialogMessageA(hwnd_, &m) != 0;
}

void FrmMain::RestoreFocus()
{
    if (OwnControl(lastFocus_) && IsWindowVisible(lastFocus_) && IsWindowEnabled(lastFocus_))
        SetFocus(lastFocus_);
    else if (GetFocus() != hwnd_)
        SetFocus(hwnd_);
}

void FrmMain::PumpMessages()
{
    PumpWaitingMessages([this](MSG& m) { return PreTranslate(m); });
}

LRESULT CALLBACK FrmMain::WndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) {
        auto* self = static_cast<FrmMain*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
        self->hwnd_ = h;
        SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<FrmMain*>(GetWindowLongPtrA(h, GWLP_USERDATA));
    if (!self) return DefWindowProcA(h, msg, wp, lp);
    LRESULT result = 0;
    Guarded(h, [&] { result = self->Handle(msg, wp, lp); });
    return result;
}

LRESULT FrmMain::Handle(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_COMMAND:
        OnCommand(LOWORD(wp), HIWORD(wp));
        return 0;
    case DM_GETDEFID:
        return MAKELRESULT(IDC_CMDEXE, DC_HASDEFID);
    case WM_ACTIVATE:
        // As a dialog does: the focused control is remembered when the window goes inactive
        // (a modal box opens, another program comes to the front) and gets the focus back
        // when the window is active again, however late that activation arrives.
        if (LOWORD(wp) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (OwnControl(focus)) lastFocus_ = focus;
        } else if (!HIWORD(wp) && !OwnControl(GetFocus())) {
            RestoreFocus();
        }
        return 0;
    case WM_SETFOCUS:
        RestoreFocus();
        return 0;
    case WM_CLOSE:
        Form_Unload();
        return 0;
    case WM_DROPFILES:
        AcceptDroppedFile(reinterpret_cast<HDROP>(wp));
        return 0;
    case WM_DESTROY:
        // The controls are still there: no drag may reach them once they are gone, and a
        // balloon is not left to its control's end.
        RevokeDropTargets();
        DestroyToolTips();
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY: {
        HWND h = hwnd_;
        SetWindowLongPtrA(h, GWLP_USERDATA, 0);
        hwnd_ = nullptr;
        return DefWindowProcA(h, msg, wp, lp);
    }
    default:
        return DefWindowProcA(hwnd_, msg, wp, lp);
    }
}

void FrmMain::OnCommand(int id, int code)
{
    if (code != BN_CLICKED) return;
    const FocusKeeper keeper(hwnd_);
    if (id >= IDC_OPCOMMAND0 && id < IDC_OPCOMMAND0 + kOpCommands) {
        SelectOpCommand(id - IDC_OPCOMMAND0);
    } else if (id >= IDC_CHKOPTION0 && id < IDC_CHKOPTION0 + kChkOptions) {
        SetChkOption(id - IDC_CHKOPTION0, !Ticked(id));
    } else if (id >= IDC_CHKOTHER0 && id < IDC_CHKOTHER0 + kChkOthers) {
        SetChkOther(id - IDC_CHKOTHER0, !Ticked(id));
    } else if (id == IDC_CHKRIGHT) {
        SetChkRight(!Ticked(id));
    } else if (id == IDC_CMDBROWSE) {
        CmdBrowse_Click();
    } else if (id == IDC_CMDEXE) {
        CmdExe_Click();
    } else if (id == IDC_CMDDEFAULT) {
        CmdDefault_Click();
    } else if (id == IDC_CMDABOUT) {
        CmdAbout_Click();
    } else if (id == IDC_CMDQUIT) {
        CmdQuit_Click();
    }
}

void FrmMain::SelectOpCommand(int index)
{
    if (Ticked(IDC_OPCOMMAND0 + index)) return;
    ShowOpCommand(index);
    OpCommand_Click(index);
}

void FrmMain::ShowOpCommand(int index)
{
    for (int i = 0; i < kOpCommands; ++i) {
        HWND option = Item(IDC_OPCOMMAND0 + i);
        SendMessageA(option, BM_SETCHECK, i == index ? BST_CHECKED : BST_UNCHECKED, 0);
        // Only the selected option button is a tab stop; the arrow keys move within the group.
        const LONG_PTR style = GetWindowLongPtrA(option, GWL_STYLE);
        SetWindowLongPtrA(option, GWL_STYLE, i == index ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
}

void FrmMain::SetChkOption(int index, bool ticked)
{
    if (SetTicked(IDC_CHKOPTION0 + index, ticked)) ChkOption_Click(index);
}

void FrmMain::SetChkOther(int index, bool ticked)
{
    if (SetTicked(IDC_CHKOTHER0 + index, ticked)) ChkOther_Click(index);
}

void FrmMain::SetChkRight(bool ticked)
{
    if (SetTicked(IDC_CHKRIGHT, ticked)) ChkRight_Click();
}

bool FrmMain::SetTicked(int id, bool ticked)
{
    if (Ticked(id) == ticked) return false;
    SendMessageA(Item(id), BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0);
    return true;
}

void FrmMain::OpCommand_Click(int index)
{
    m_Command = index == 0 ? std::string() : Text(IDC_OPCOMMAND0 + index);
}

void FrmMain::ChkOption_Click(int index)
{
    ApplyOptionRules([&](OptionTicks& ticks, Prompts& prompts) {
        options_.ChkOption_Click(index, ticks, prompts);
    });
}

void FrmMain::ChkOther_Click(int index)
{
    ApplyOptionRules([&](OptionTicks& ticks, Prompts& prompts) {
        options_.ChkOther_Click(index, ticks, prompts);
    });
}

void FrmMain::ApplyOptionRules(const std::function<void(OptionTicks&, Prompts&)>& click)
{
    OptionTicks ticks;
    ForEachBox(ticks, [this](int id, bool& tick) { tick = Ticked(id); });
    OptionTicks before = ticks;
    DialogPrompts prompts(hwnd_);
    click(ticks, prompts);
    // Set directly: the rules have run the click of each box they unticked themselves. Only the
    // boxes the rules changed are set: a box clicked in a prompt's own message loop meanwhile
    // keeps what that click made of it.
    std::vector<bool> was;
    ForEachBox(before, [&was](int, bool& tick) { was.push_back(tick); });
    size_t i = 0;
    ForEachBox(ticks, [this, &was, &i](int id, bool& tick) {
        if (tick != was[i++]) SetTicked(id, tick);
    });
}

void FrmMain::ChkRight_Click()
{
    const ShellEntry entry = ThisShellEntry();
    ClassesRootStore registry;
    const bool registered = ClickShellMenuBox(registry, Ticked(IDC_CHKRIGHT), entry.verbKey,
                                              entry.programFolder, entry.exeName, IsAnsiLeadByte);
    // The box shows what the registry holds now; set directly, so no second click runs.
    SendMessageA(Item(IDC_CHKRIGHT), BM_SETCHECK, registered ? BST_CHECKED : BST_UNCHECKED, 0);
}

FrmMain::ShellEntry FrmMain::ThisShellEntry() const
{
    const std::string modulePath = ModulePath();
    return {"exefile\\shell\\" + Caption(), ProgramFolder(modulePath, IsAnsiLeadByte),
            ExeName(modulePath)};
}

void FrmMain::CmdBrowse_Click()
{
    const std::optional<std::string> file = ChosenSetupFile(
        DialogPrompts(hwnd_).OpenFile("Inno Setup 安装文件 (*.exe;*.0)|*.exe;*.0", "打开"));
    if (file) ShowSetupFile(*file);
}

void FrmMain::AllowFileDrag(IDataObject* Data, DWORD& Effect)
{
    Effect = DragOverEffect(OffersFiles(Data), Effect);
}

void FrmMain::AcceptDroppedFile(IDataObject* Data, DWORD& Effect)
{
    const bool offersFiles = OffersFiles(Data);
    const std::string first = offersFiles ? FirstFile(Data) : std::string();
    const DropAnswer answer = DroppedSetupFile(offersFiles, first, IsAnsiLeadByte);
    if (answer.setupPath) ShowSetupFile(*answer.setupPath);
    Effect = answer.effect;
}

void FrmMain::AcceptDroppedFile(HDROP drop)
{
    const std::unique_ptr<HDROP__, DropFinish> owned(drop);
    const DropAnswer answer = DroppedSetupFile(true, FirstFile(drop), IsAnsiLeadByte);
    if (answer.setupPath) ShowSetupFile(*answer.setupPath);
}

void FrmMain::ShowSetupFile(const std::string& path)
{
    SetWindowTextA(Item(IDC_TXTFILE), path.c_str());
    m_SetupPath = Text(IDC_TXTFILE);
    SetWindowTextA(Item(IDC_TXTFILE), ("\"" + m_SetupPath + "\"").c_str());
}

void FrmMain::RegisterDropTargets()
{
    dropTarget_.reset(new DropTarget(
        hwnd_, [this](IDataObject* data, DWORD& effect) { AllowFileDrag(data, effect); },
        [this](IDataObject* data, DWORD& effect) { AcceptDroppedFile(data, effect); }));
    RegisterDragDrop(hwnd_, dropTarget_.get());
    for (const Design& d : kDesign) RegisterDragDrop(Item(d.id), dropTarget_.get());
}

void FrmMain::RevokeDropTargets()
{
    if (!dropTarget_) return;
    for (const Design& d : kDesign) RevokeDragDrop(Item(d.id));
    RevokeDragDrop(hwnd_);
    dropTarget_->Disconnect();
    dropTarget_.reset();
}

void FrmMain::CmdExe_Click()
{
    // A click can still reach a disabled button (BM_CLICK): a run below on this thread shares the runner.
    if (quitting_ || quitAfterRun_ || (Dos && Dos->Running())) return;
    if (Text(IDC_TXTFILE).empty()) {
        ShowError(hwnd_, "请选择要解包的安装文件！");
        SetFocus(Item(IDC_CMDBROWSE));
        return;
    }
    HWND exe = Item(IDC_CMDEXE);
    if (GetFocus() == exe) SetFocus(GetNextDlgTabItem(hwnd_, exe, FALSE));
    try {
        RunCommand(exe);
    } catch (...) {
        // A quit asked for during the run still happens, whatever ended the run.
        if (quitAfterRun_) QuitProgram();
        throw;
    }
    SetFocus(exe);
    if (quitAfterRun_) QuitProgram();
}

void FrmMain::RunCommand(HWND exe)
{
    const DisabledWindow running(exe);
    m_Stop = false;

    CommandParts parts;
    parts.programFolder = ProgramFolder(ModulePath(), IsAnsiLeadByte);
    parts.command = m_Command;
    parts.options = options_.Options();
    parts.extra = options_.Extra();
    parts.extraTicked = Ticked(IDC_CHKOPTION0 + kExtraBox);
    parts.shownPath = ShownPathArgument(Text(IDC_TXTFILE), IsAnsiLeadByte);
    parts.fileList = options_.FileList();
    parts.mask = options_.Mask();
    const std::string line = ComposeCommand(parts);
    AppendLog(Item(IDC_TXTOUTPUT), FromUtf8("命令：") +
                                       ComposeLoggedCommand(parts, IsAnsiLeadByte) +
                                       "\r\n");

    const std::string folder = WorkingFolder(m_SetupPath, IsAnsiLeadByte);
    if (Dos) Dos->ExecuteCommand(line, folder);
    log_.Flush();
}

void FrmMain::Dos_ReceiveOutputs(std::string& CommandOutputs, bool& IsExit)
{
    log_.Add(CommandOutputs);
    if (StopAfterChunk(CommandOutputs, m_Stop, FromUtf8("密码错误"))) IsExit = true;
}

void FrmMain::CmdDefault_Click()
{
    // The extra parameters' box keeps its state.
    for (int i = 0; i < kExtraBox; ++i) SetChkOption(i, false);
    SelectOpCommand(2);
    SetChkOther(kFileListBox, false);
    options_.ClearFileList();
    SetChkOther(kMaskBox, false);
    options_.ClearMask();
    options_.ClearExtra();
    log_.Discard();
    SetWindowTextA(Item(IDC_TXTOUTPUT), "");
}

void FrmMain::CmdAbout_Click()
{
    const HICON icon = reinterpret_cast<HICON>(SendMessageA(hwnd_, WM_GETICON, ICON_BIG, 0));
    ShellAboutA(hwnd_, Caption().c_str(), Settings::kCreditLines,
                icon ? icon : reinterpret_cast<HICON>(GetClassLongPtrA(hwnd_, GCLP_HICON)));
}

void FrmMain::CmdQuit_Click() { QuitProgram(); }

void FrmMain::Form_KeyDown(int keyCode, int)
{
    if (keyCode == VK_ESCAPE) CmdQuit_Click();
}

void FrmMain::Form_Unload() { QuitProgram(); }

void FrmMain::QuitProgram()
{
    m_Stop = true;
    if (Dos && Dos->Running()) {
        // The runner and the run button's handler still sit below on this thread: have the runner
        // end the unpacker and finish the quit once the run has returned.
        Dos->TerminateRun();
        quitAfterRun_ = true;
        return;
    }
    if (quitting_) return;
    quitting_ = true;
    for (int round = 0; round < kQuitRounds && hwnd_; ++round) PumpMessages();
    Dos.reset();
    // In the order they were made: the command options, the switch boxes, the other two boxes,
    // the path box and the browse button.
    DestroyToolTips();
    if (hwnd_) DestroyWindow(hwnd_);
}

bool FrmMain::Ticked(int id) const
{
    return SendMessageA(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}
