#include "win/mainwindow/Mainfrm.h"

#include "core/FontText.h"
#include "core/Layout.h"
#include "win/base/Files.h"
#include "win/base/WinText.h"
#include "win/language/Font.h"
#include "core/ShellCommand.h"
#include "win/language/LangUnit.h"
#include "win/shell/ShellEntry.h"
#include "win/mainwindow/MainfrmIds.h"

#include <shellapi.h>

namespace quillon {

std::array<std::string, 5> ColumnCaptions;

namespace {

const char kClassName[] = "TFrmMain";
const char kCaption[] = "Tarrowind";
constexpr int kToolButtonHeight = 35;
constexpr int kSeparatorWidth = 8;


struct ToolButtonDesign {
    int id;       // 0: a separator
    int image;
    BYTE style;
    TextId text;
};
constexpr ToolButtonDesign kToolButtons[] = {
    {ID_OPEN, 0, BTNS_DROPDOWN, TextId::OpenButton},
    {ID_CLOSE, 1, BTNS_BUTTON, TextId::CloseButton},
    {ID_SELECTALL, 2, BTNS_BUTTON, TextId::SelectAllButton},
    {ID_UNPACK, 3, BTNS_BUTTON, TextId::ExtractButton},
    {0, 0, BTNS_SEP, TextId{}},
    {ID_ONTOP, 4, BTNS_CHECK, TextId::OnTopButton},
    {ID_LOG, 5, BTNS_CHECK, TextId::LogButton},
    {0, 0, BTNS_SEP, TextId{}},
    {ID_HELP, 6, BTNS_BUTTON, TextId::HelpButton},
    {ID_ABOUT, 7, BTNS_BUTTON, TextId::AboutButton},
    {0, 0, BTNS_SEP, TextId{}},
    {ID_EXIT, 8, BTNS_BUTTON, TextId::ExitButton},
};

// One menu item: 0 as id is a separator. key/modifiers build the short cut.
struct MenuItemDesign {
    int id;
    TextId text;
    const char* shortcut;
    BYTE modifiers;
    WORD key;
};
constexpr MenuItemDesign kPopupItems[] = {
    {ID_OPEN, TextId::OpenItem, "Ctrl+O", FCONTROL, 'O'},
    {ID_CLOSE, TextId::CloseItem, "Ctrl+Q", FCONTROL, 'Q'},
    {ID_UNPACK, TextId::ExtractToItem, "Ctrl+G", FCONTROL, 'G'},
    {0, TextId{}, nullptr, 0, 0},
    {ID_SELECTALL, TextId::SelectAllItem, "Ctrl+A", FCONTROL, 'A'},
    {ID_UNSELECT, TextId::InvertItem, "Ctrl+U", FCONTROL, 'U'},
    {0, TextId{}, nullptr, 0, 0},
    {ID_ONTOP, TextId::OnTopItem, "Ctrl+T", FCONTROL, 'T'},
    {ID_RIGHTKEY, TextId::ShellMenuItem, "Ctrl+M", FCONTROL, 'M'},
    {ID_LOG, TextId::LogItem, "Ctrl+L", FCONTROL, 'L'},
    {0, TextId{}, nullptr, 0, 0},
    {ID_EXIT, TextId::ExitItem, "Ctrl+X", FCONTROL, 'X'},
};
constexpr MenuItemDesign kHistoryItems[] = {
    {ID_CLEARHISTORY, TextId::ClearHistoryItem, nullptr, 0, 0},
    {0, TextId{}, nullptr, 0, 0},
};
constexpr MenuItemDesign kLogItems[] = {
    {ID_R_COPY, TextId::CopyItem, "Ctrl+C", FCONTROL, 'C'},
    {ID_R_SELECTALL, TextId::SelectAllButton, "Ctrl+Shift+A", FCONTROL | FSHIFT, 'A'},
    {ID_R_CLEANLOG, TextId::ClearLogItem, "Ctrl+D", FCONTROL, 'D'},
    {ID_R_LOGSAVEAS, TextId::SaveLogItem, "Ctrl+S", FCONTROL, 'S'},
};

template <size_t N>
MenuHandle BuildMenu(const MenuItemDesign (&items)[N])
{
    MenuHandle menu(CreatePopupMenu());
    for (const auto& it : items) {
        if (it.id == 0) {
            AppendMenuA(menu.get(), MF_SEPARATOR, 0, nullptr);
            continue;
        }
        AppendMenuA(menu.get(), MF_STRING, static_cast<UINT_PTR>(it.id), "");
    }
    return menu;
}

template <size_t N>
AccelHandle BuildKeys(const MenuItemDesign (&items)[N])
{
    std::vector<ACCEL> keys;
    for (const auto& it : items)
        if (it.key) keys.push_back(ACCEL{static_cast<BYTE>(FVIRTKEY | it.modifiers), it.key, static_cast<WORD>(it.id)});
    return AccelHandle(CreateAcceleratorTableA(keys.data(), static_cast<int>(keys.size())));
}

unsigned ShiftState()
{
    unsigned s = 0;
    if (GetKeyState(VK_SHIFT) < 0) s |= 1;
    if (GetKeyState(VK_MENU) < 0) s |= 2;
    if (GetKeyState(VK_CONTROL) < 0) s |= 4;
    return s;
}

}

void SetTopMost(HWND window, bool on)
{
    SetWindowPos(window, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

TFrmMain::TFrmMain(std::string programFolder) : programFolderAt_(std::move(programFolder))
{
    if (!programFolderAt_.empty() && programFolderAt_.back() != '\\') programFolderAt_ += '\\';
}

TFrmMain::~TFrmMain()
{
    // The recent-file list takes its entries out of HistoryMenu, which goes with the members.
    FileHistory.reset();
    if (Handle()) DestroyWindow(Handle());
}

bool TFrmMain::Create(const std::vector<std::string>& args)
{
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_QUILLON));
    RegisterClassOnce(kClassName, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), icon, nullptr);
    if (!CreateBound(WS_EX_CONTROLPARENT, kClassName, kCaption,
                     WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 185, 278, kDesignedWidth, kDesignedHeight,
                     nullptr, nullptr))
        return false;
    CreateControls();
    FormCreate(args);
    return true;
}

void TFrmMain::CreateControls()
{
    HINSTANCE inst = GetModuleHandleA(nullptr);
    HWND self = Handle();
    CreateToolBar();

    StatusBar = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0,
                                self, reinterpret_cast<HMENU>(IDC_STATUSBAR), inst, nullptr);
    // Panels 90 and 200 wide; the last one (designed 50) reaches the right edge, as the form's
    // status bar lays out its last panel, so that the listing's first line can be read.
    int edges[3] = {90, 90 + 200, -1};
    SendMessageA(StatusBar, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges));

    splitter.Create(self, self, IDC_SPLITTER);
    HWND upper = splitter.UpperLeft().Handle();
    ListView = fileList_.Create(upper, IDC_LISTVIEW);
    fileList_.onChange = [this] { ListViewChange(); };
    fileList_.onSelectItem = [this] { ListViewSelectItem(); };
    CommandPanel.Create(upper, self, IDC_COMMANDPANEL);
    LbParam = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                              0, 0, 0, 0, CommandPanel.Handle(),
                              reinterpret_cast<HMENU>(IDC_LBPARAM), inst, nullptr);
    CBParamList = CreateWindowExA(0, WC_COMBOBOXA, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                                  0, 0, 0, 0, CommandPanel.Handle(),
                                  reinterpret_cast<HMENU>(IDC_CBPARAMLIST), inst, nullptr);

    TxtLog = logPane.Create(splitter.LowerRight().Handle(), IDC_TXTLOG, self);

    splitter.onChange = [this] { LayoutControls(); };

    CreateMenus();
    LayoutControls();
}

void TFrmMain::CreateToolBar()
{
    HINSTANCE inst = GetModuleHandleA(nullptr);
    ToolBar = CreateWindowExA(0, TOOLBARCLASSNAMEA, "",
                              WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | CCS_TOP | CCS_NODIVIDER,
                              0, 0, 0, 0, Handle(), reinterpret_cast<HMENU>(IDC_TOOLBAR), inst, nullptr);
    SendMessageA(ToolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageA(ToolBar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);

    ilToolBar_.reset(ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 9, 0));
    HBITMAP strip = static_cast<HBITMAP>(LoadImageA(inst, MAKEINTRESOURCEA(IDB_TOOLBAR), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (strip) {
        ImageList_AddMasked(ilToolBar_.get(), strip, RGB(255, 0, 255));
        DeleteObject(strip);
    }
    SendMessageA(ToolBar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(ilToolBar_.get()));

    std::vector<TBBUTTON> buttons;
    for (const auto& b : kToolButtons) {
        TBBUTTON tb{};
        tb.idCommand = b.id;
        tb.fsStyle = b.style;
        tb.iBitmap = b.style == BTNS_SEP ? kSeparatorWidth : b.image;
        tb.fsState = TBSTATE_ENABLED;
        tb.iString = -1;
        buttons.push_back(tb);
    }
    SendMessageA(ToolBar, TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
}

void TFrmMain::CreateMenus()
{
    popupMenu_ = BuildMenu(kPopupItems);
    historyMenu_ = BuildMenu(kHistoryItems);
    logMenu_ = BuildMenu(kLogItems);
    listKeys_ = BuildKeys(kPopupItems);
    logKeys_ = BuildKeys(kLogItems);
}

void TFrmMain::ApplyCaptions()
{
    for (const auto& b : kToolButtons) {
        if (!b.id) continue;
        std::string text = LangText(b.text);
        TBBUTTONINFOA info{};
        info.cbSize = sizeof info;
        info.dwMask = TBIF_TEXT;
        info.pszText = text.data();
        SendMessageA(ToolBar, TB_SETBUTTONINFOA, b.id, reinterpret_cast<LPARAM>(&info));
    }
    // Captions under the images: one width for all buttons, wide enough for the longest
    // caption, and the designed height.
    int widest = 16;
    HDC dc = GetDC(ToolBar);
    HGDIOBJ old = SelectObject(dc, font_ ? static_cast<HGDIOBJ>(font_.get()) : GetStockObject(DEFAULT_GUI_FONT));
    for (const auto& b : kToolButtons) {
        if (!b.id) continue;
        const std::string text = LangText(b.text);
        SIZE ext{};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &ext);
        if (ext.cx > widest) widest = ext.cx;
    }
    SelectObject(dc, old);
    ReleaseDC(ToolBar, dc);
    SendMessageA(ToolBar, TB_SETBUTTONSIZE, 0, MAKELPARAM(widest + 12, kToolButtonHeight));
    SendMessageA(ToolBar, TB_AUTOSIZE, 0, 0);

    auto setItems = [](HMENU menu, const auto& items) {
        for (const auto& it : items) {
            if (!it.id) continue;
            std::string caption = LangText(it.text);
            if (it.shortcut) caption += std::string("\t") + it.shortcut;
            MENUITEMINFOA info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_STRING;
            info.dwTypeData = caption.data();
            SetMenuItemInfoA(menu, static_cast<UINT>(it.id), FALSE, &info);
        }
    };
    setItems(popupMenu_.get(), kPopupItems);
    setItems(historyMenu_.get(), kHistoryItems);
    setItems(logMenu_.get(), kLogItems);

    SetWindowTextA(LbParam, LangText(TextId::ExtraParameters).c_str());
}

void TFrmMain::ApplyFont()
{
    FontSpec spec;
    ApplyLanguageFont(spec, TextId::WindowFont);
    font_ = MakeFont(spec);
    const WPARAM f = reinterpret_cast<WPARAM>(font_.get());
    for (HWND w : {Handle(), ToolBar, StatusBar, ListView, LbParam, CBParamList, TxtLog})
        SendMessageA(w, WM_SETFONT, f, FALSE);
    // The list paints its text in the font's colour; the drawing of its rows builds on it.
    fileList_.SetTextColor(FontColor(spec));
}

void TFrmMain::FormCreate(const std::vector<std::string>& args)
{
    // 1
    const std::string exe = ProgramPath();
    ProgramFolder = programFolderAt_.empty() ? ProgramFolderOf(exe) : programFolderAt_;
    // 2
    ApplyFont();
    // 3
    HandTextsToAboutBox(AboutTexts{LangText(TextId::AboutVersionLabel), LangText(TextId::AboutAuthorLabel),
                                   LangText(TextId::AboutCopyright), LangText(TextId::AboutAuthorName),
                                   LangText(TextId::AboutCaption), LangText(TextId::OkButton)});
    // 4
    ApplyCaptions();
    // 5, 6
    CreateSettingsObjects();
    // 7
    const FirstSettings first = ReadFirstSettings();
    SetButtonPressed(ID_ONTOP, first.isOnTop);
    OpenDestDir = first.isOpenDestDir;
    splitter.SetLowerVisible(first.logVisible);
    LogMaxLine = first.logMaxLine;
    SetMenuChecked(ID_LOG, splitter.LowerVisible());
    SetButtonPressed(ID_LOG, MenuChecked(ID_LOG));
    const SplitterStart start = SplitterFromStored(first.logPanelHeight);
    splitter.SetPercent(start.percent);
    if (start.hotSpotClosed) splitter.HotSpotCollapse();
    // 8
    PlaceWindow();
    // 9
    SetMenuChecked(ID_ONTOP, ButtonPressed(ID_ONTOP));
    SetTopMost(Handle(), ButtonPressed(ID_ONTOP));
    // 10
    SetUpFileHistory();
    // 11
    SendMessageA(CBParamList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
    ReadParamHistory();
    // 12
    SetMenuChecked(ID_RIGHTKEY, IsShellMenuCommandSet(ShellMenuCommand(exe)));
    // 13
    AttachSystemImageList();
    // 14
    fileList_.AddColumns(kDesignedColumnWidths);
    if (ilListView) fileList_.SetSmallImages(ilListView);
    // 15
    for (int i = 0; i < 5; ++i) {
        ColumnCaptions[i] = LangText(kColumnTexts[i]);
        fileList_.SetColumn(i, ColumnCaptions[i], ReadColumnWidth(i, kDesignedColumnWidths[static_cast<std::size_t>(i)]));
    }
    // 16
    DragAcceptFiles(Handle(), TRUE);
    // 17
    SetUnpackEnabled(false);
    // 18
    if (!args.empty() && FileExists(args[0])) OpenSetup(args[0]);
}

void TFrmMain::FormCloseQuery()
{
    if (runState_.Flags().Running()) {
        runState_.Flags().AskAbort();
        Sleep(300);
    }
}

void TFrmMain::FormClose()
{
    SaveSettings();
    FileHistory.reset();
    ConfigIni.reset();
}

void TFrmMain::FormResize() { LayoutControls(); }

namespace {

void Place(HWND w, const Rect& r, UINT flags = 0)
{
    SetWindowPos(w, nullptr, r.left, r.top, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE | flags);
}

int HeightOf(HWND w)
{
    RECT r{};
    GetWindowRect(w, &r);
    return r.bottom - r.top;
}

}

void TFrmMain::LayoutControls()
{
    // The bars size themselves; nothing of the status bar's earlier place may stay, such as the
    // size grip of a restored window.
    SendMessageA(ToolBar, TB_AUTOSIZE, 0, 0);
    SendMessageA(StatusBar, WM_SIZE, 0, 0);
    InvalidateRect(StatusBar, nullptr, TRUE);

    LayoutInput in;
    RECT client{}, outer{};
    GetClientRect(Handle(), &client);
    GetWindowRect(Handle(), &outer);
    in.clientWidth = client.right;
    in.clientHeight = client.bottom;
    in.outerWidth = outer.right - outer.left;
    in.toolBarHeight = HeightOf(ToolBar);
    in.statusBarHeight = HeightOf(StatusBar);
    in.percent = splitter.Percent();
    in.hotSpotClosed = splitter.HotSpotClosed();
    in.lowerVisible = splitter.LowerVisible();
    // The label sizes itself to its caption.
    const std::string label = WindowText(LbParam);
    HDC dc = GetDC(LbParam);
    HGDIOBJ old = SelectObject(dc, font_ ? static_cast<HGDIOBJ>(font_.get()) : GetStockObject(DEFAULT_GUI_FONT));
    SIZE ext{};
    GetTextExtentPoint32A(dc, label.c_str(), static_cast<int>(label.size()), &ext);
    SelectObject(dc, old);
    ReleaseDC(LbParam, dc);
    in.labelWidth = ext.cx;
    in.labelHeight = ext.cy;

    in.narrowList = listNarrowed_;
    MainLayout l = LayOutMainWindow(in);
    if (listNarrowed_ && !(l.upperPane == laidOut_.upperPane)) {
        listNarrowed_ = false;
        in.narrowList = false;
        l = LayOutMainWindow(in);
    }
    laidOut_ = l;

    Place(splitter.Handle(), l.splitter);
    Place(splitter.UpperLeft().Handle(), l.upperPane, SWP_SHOWWINDOW);
    Place(splitter.LowerRight().Handle(), l.lowerPane, l.lowerShown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    Place(ListView, l.list);
    Place(CommandPanel.Handle(), l.commandPanel);
    Place(LbParam, l.label);
    Place(CBParamList, l.paramBox);
    Place(TxtLog, l.log);
    InvalidateRect(splitter.Handle(), nullptr, TRUE);
    // The panel's background is painted anew at every size: so are the label and the box on it.
    RedrawWindow(CommandPanel.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

bool TFrmMain::MenuChecked(int itemId) const
{
    for (HMENU m : {popupMenu_.get(), historyMenu_.get(), logMenu_.get()}) {
        const UINT state = GetMenuState(m, static_cast<UINT>(itemId), MF_BYCOMMAND);
        if (state != static_cast<UINT>(-1)) return (state & MF_CHECKED) != 0;
    }
    return false;
}

void TFrmMain::SetMenuChecked(int itemId, bool on)
{
    CheckMenuItem(popupMenu_.get(), static_cast<UINT>(itemId), MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

bool TFrmMain::ButtonPressed(int buttonId) const
{
    return SendMessageA(ToolBar, TB_ISBUTTONCHECKED, buttonId, 0) != 0;
}

void TFrmMain::SetButtonPressed(int buttonId, bool on)
{
    SendMessageA(ToolBar, TB_CHECKBUTTON, buttonId, MAKELPARAM(on ? TRUE : FALSE, 0));
}

bool TFrmMain::MenuLogChecked() const { return MenuChecked(ID_LOG); }

void TFrmMain::SetUnpackEnabled(bool on)
{
    SendMessageA(ToolBar, TB_ENABLEBUTTON, ID_UNPACK, MAKELPARAM(on ? TRUE : FALSE, 0));
    EnableMenuItem(popupMenu_.get(), ID_UNPACK, MF_BYCOMMAND | (UnpackEnabled() ? MF_ENABLED : MF_GRAYED));
}

bool TFrmMain::UnpackEnabled() const
{
    return SendMessageA(ToolBar, TB_ISBUTTONENABLED, ID_UNPACK, 0) != 0;
}

void TFrmMain::SetStatusPanel(int panel, const std::string& text)
{
    SendMessageA(StatusBar, SB_SETTEXTA, static_cast<WPARAM>(panel), reinterpret_cast<LPARAM>(text.c_str()));
}

void TFrmMain::SetStatusText(const std::string& text)
{
    SendMessageA(StatusBar, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void TFrmMain::SetCaption(const std::string& text) { SetWindowTextA(Handle(), text.c_str()); }

void TFrmMain::tbOnTopClick() { MenuOnTopClick(); }

void TFrmMain::MenuOnTopClick()
{
    SetTopMost(Handle(), !MenuChecked(ID_ONTOP));
    SetMenuChecked(ID_ONTOP, !MenuChecked(ID_ONTOP));
    SetButtonPressed(ID_ONTOP, MenuChecked(ID_ONTOP));
}

void TFrmMain::tbLogClick() { MenuLogClick(); }

void TFrmMain::MenuLogClick()
{
    SetMenuChecked(ID_LOG, !MenuChecked(ID_LOG));
    splitter.SetLowerVisible(MenuChecked(ID_LOG));
    SetButtonPressed(ID_LOG, MenuChecked(ID_LOG));
}

void TFrmMain::tbExitClick() { Close(); }

void TFrmMain::RCopyClick() { logPane.CopySelection(); }
void TFrmMain::RSelectAllClick() { logPane.SelectAll(); }
void TFrmMain::RCleanLogClick() { logPane.Clear(); }

void TFrmMain::Show(int showCommand)
{
    ShowWindow(Handle(), StartMaximized ? SW_SHOWMAXIMIZED : showCommand);
}

void TFrmMain::Close() { SendMessageA(Handle(), WM_CLOSE, 0, 0); }

void TFrmMain::RunCommand(RunKind kind, const std::function<void()>& body)
{
    if (runState_.ClosePending()) return;
    {
        const RunTurn turn(runState_, kind);
        if (!turn) return;
        body();
    }
    if (runState_.ClosePending()) return;
    if (const std::optional<std::string> next = runState_.TakeWaitingOpen()) OpenSetup(*next);
}

void TFrmMain::OnClose()
{
    FormCloseQuery();
    if (!runState_.CloseNow(HandlerDepth())) return;
    FormClose();
    DestroyWindow(Handle());
}

void TFrmMain::PerformPendingClose()
{
    if (!Handle() || !runState_.TakeDueClose(HandlerDepth())) return;
    FormClose();
    DestroyWindow(Handle());
}

void TFrmMain::ProcessMessages()
{
    const PumpScope pump(runState_);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!PreTranslateMessage(msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

bool TFrmMain::IsInside(HWND w, HWND ancestor) const
{
    return w && ancestor && (w == ancestor || IsChild(ancestor, w));
}

bool TFrmMain::PreTranslateMessage(MSG& msg)
{
    if (!Handle() || !IsInside(msg.hwnd, Handle())) return false;
    if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) {
        WORD key = static_cast<WORD>(msg.wParam);
        FormKeyUp(key, ShiftState());
        return key == 0;
    }
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    // Tab and Shift+Tab walk the tab stops (the log only while its pane is shown); taken before
    // translation, so no tab character reaches the list's type-ahead. Ctrl+Tab is left alone.
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && !(ShiftState() & 4)) {
        const HWND stops[] = {ListView, CBParamList, TxtLog};
        const int count = 3;
        const int step = (ShiftState() & 1) ? count - 1 : 1;
        int at = step == 1 ? count - 1 : 0;
        for (int i = 0; i < count; ++i)
            if (IsInside(msg.hwnd, stops[i])) at = i;
        for (int i = 0; i < count; ++i) {
            at = (at + step) % count;
            if (IsWindowVisible(stops[at]) && IsWindowEnabled(stops[at])) {
                SetFocus(stops[at]);
                break;
            }
        }
        return true;
    }
    // A context menu's short cuts work while its control, or a control inside it, has the focus.
    if (IsInside(msg.hwnd, ListView))
        return TranslateAcceleratorA(Handle(), listKeys_.get(), &msg) != 0;
    if (IsInside(msg.hwnd, TxtLog))
        return TranslateAcceleratorA(Handle(), logKeys_.get(), &msg) != 0;
    return false;
}

void TFrmMain::ShowContextMenu(HWND control, LPARAM pos)
{
    POINT p{static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
    // A parent passes the message on with its own handle in place of the control's: find the
    // control under the point, or the one with the focus when the menu key asked.
    if (control != ListView && control != TxtLog) {
        HWND under = pos == -1 ? GetFocus() : WindowFromPoint(p);
        if (IsInside(under, ListView))
            control = ListView;
        else if (IsInside(under, TxtLog))
            control = TxtLog;
    }
    HMENU menu = control == ListView ? popupMenu_.get() : control == TxtLog ? logMenu_.get() : nullptr;
    if (!menu) return;
    if (pos == -1) {
        RECT r;
        GetWindowRect(control, &r);
        p = POINT{r.left + 8, r.top + 8};
    }
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, p.x, p.y, 0, Handle(), nullptr);
}

bool TFrmMain::OnCommand(int id, int code, HWND from)
{
    // A short cut of a disabled item does nothing, as with the item itself.
    if (code == 1) {
        const UINT state = GetMenuState(popupMenu_.get(), static_cast<UINT>(id), MF_BYCOMMAND);
        if (state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED))) return true;
    }
    const bool button = from != nullptr && from == ToolBar;
    switch (id) {
    case ID_OPEN: tbOpenClick(); return true;
    case ID_CLOSE: tbCloseClick(); return true;
    case ID_SELECTALL: tbSelectAllClick(); return true;
    case ID_UNPACK: tbUnpackClick(); return true;
    case ID_ONTOP: button ? tbOnTopClick() : MenuOnTopClick(); return true;
    case ID_LOG: button ? tbLogClick() : MenuLogClick(); return true;
    case ID_HELP: tbHelpClick(); return true;
    case ID_ABOUT: tbAboutClick(); return true;
    case ID_EXIT: tbExitClick(); return true;
    case ID_UNSELECT: MenuUnSelectClick(); return true;
    case ID_RIGHTKEY: MenuRightKeyClick(); return true;
    case ID_CLEARHISTORY: MenuClearHistoryClick(); return true;
    case ID_R_COPY: RCopyClick(); return true;
    case ID_R_SELECTALL: RSelectAllClick(); return true;
    case ID_R_CLEANLOG: RCleanLogClick(); return true;
    case ID_R_LOGSAVEAS: RLogSaveAsClick(); return true;
    }
    if (id >= ID_HISTORY_FIRST && id <= ID_HISTORY_LAST) {
        HistoryItemClick(id);
        return true;
    }
    return false;
}

LRESULT TFrmMain::OnNotify(NMHDR* hdr)
{
    if (hdr->hwndFrom == ToolBar && hdr->code == TBN_DROPDOWN) {
        auto* nm = reinterpret_cast<NMTOOLBARA*>(hdr);
        if (nm->iItem == ID_OPEN) {
            RECT r;
            SendMessageA(ToolBar, TB_GETRECT, ID_OPEN, reinterpret_cast<LPARAM>(&r));
            MapWindowPoints(ToolBar, nullptr, reinterpret_cast<POINT*>(&r), 2);
            TrackPopupMenu(historyMenu_.get(), TPM_LEFTALIGN | TPM_TOPALIGN, r.left, r.bottom, 0, Handle(), nullptr);
            return TBDDRET_DEFAULT;
        }
    }
    LRESULT result = 0;
    if (fileList_.OnNotify(hdr, result)) return result;
    if (hdr->hwndFrom == ListView && hdr->code == LVN_COLUMNCLICK)
        ListViewColumnClick(reinterpret_cast<const NMLISTVIEW*>(hdr)->iSubItem);
    if (hdr->hwndFrom == ListView && hdr->code == NM_CUSTOMDRAW)
        return ListViewCustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(hdr));
    return 0;
}

LRESULT TFrmMain::HandleMessage(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_COMMAND:
        if (OnCommand(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp))) return 0;
        break;
    case WM_NOTIFY:
        return OnNotify(reinterpret_cast<NMHDR*>(lp));
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lp) == TxtLog) return reinterpret_cast<LRESULT>(logPane.Colors(reinterpret_cast<HDC>(wp)));
        break;
    case WM_CONTEXTMENU:
        ShowContextMenu(reinterpret_cast<HWND>(wp), lp);
        return 0;
    case WM_SIZE:
        if (ToolBar) FormResize();
        return 0;
    case WM_GETMINMAXINFO: {
        auto* mm = reinterpret_cast<MINMAXINFO*>(lp);
        mm->ptMinTrackSize.x = kMinWidth;
        mm->ptMinTrackSize.y = kMinHeight;
        return 0;
    }
    case WM_DROPFILES:
        WMDropFiles(reinterpret_cast<HDROP>(wp));
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wp) == WA_INACTIVE) lastFocus_ = GetFocus();
        break;
    case WM_SETFOCUS:
        SetFocus(IsInside(lastFocus_, Handle()) && lastFocus_ != Handle() ? lastFocus_ : ListView);
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    }
    return Default(msg, wp, lp);
}

}
