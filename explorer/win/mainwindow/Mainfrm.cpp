/*
 * Builds the main window and routes its messages: a tool bar, a status bar, and a splitter with
 * the file list and parameter box above and the log below. Create makes the controls, then
 * FormCreate applies font, captions and settings and opens a file from the arguments.
 * HandleMessage passes commands to OnCommand, notifications to OnNotify and sizes to
 * LayoutControls, while PreTranslateMessage sees keys before they are dispatched. RunCommand and
 * the closing methods share runState_: a close that cannot happen at once in OnClose is left to
 * PerformPendingClose, which the message loop calls.
 */
#include "win/mainwindow/Mainfrm.h"

#include "core/FontText.h"
#include "core/Layout.h"
#include "core/Program.h"
#include "win/base/Files.h"
#include "win/base/WinText.h"
#include "win/language/Font.h"
#include "win/language/LangUnit.h"
#include "win/mainwindow/MainfrmIds.h"
#include "win/shell/ShellEntry.h"

#include <shellapi.h>

#include <algorithm>
#include <iterator>

namespace quillon {

std::array<std::string, 5> ColumnCaptions;

namespace {

const char kClassName[] = "TFrmMain";
// The window's place as designed; the settings move it before it is first shown.
constexpr int kDesignedLeft = 185, kDesignedTop = 278;

constexpr int kToolImageSize = 16;
// kToolButtons uses image indices 0 to 8. The image list is created with room for exactly these
// nine and no growth step.
constexpr int kToolImageCount = 9;
// The image strip's transparent colour.
constexpr COLORREF kToolImageMask = RGB(255, 0, 255);
constexpr int kToolButtonHeight = 35;
// Room beside the widest caption within a button.
constexpr int kToolButtonPadding = 12;
constexpr int kSeparatorWidth = 8;

// Panels 90 and 200 wide; the last one (designed 50) reaches the right edge, as the form's
// status bar lays out its last panel, so that the listing's first line can be read.
constexpr int kStatusPanelEdges[3] = {90, 90 + 200, -1};

// A menu the keyboard asks for opens this far inside its control's top left corner.
constexpr int kKeyboardMenuInset = 8;

// WM_COMMAND's code of a short cut (an accelerator).
constexpr int kFromShortcut = 1;

// The key states as FormKeyUp takes them.
constexpr unsigned kShiftDown = 1, kAltDown = 2, kCtrlDown = 4;

struct ToolButtonDesign {
    int id;       // 0: a separator
    int image;
    BYTE style;
    TextId text;
};
// The order here is the order on the bar. The BTNS_CHECK buttons keep their pressed state in the
// tool bar itself, where ButtonPressed reads it.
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
    // Only the text shown in the menu; the working key comes from modifiers and key, so all three
    // must be changed together.
    const char* shortcut;
    BYTE modifiers;
    WORD key;
};
// Ids shared with kToolButtons lead to the same case in OnCommand, whether the button, the item or
// the short cut was used.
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
        // Captions stay empty here; ApplyCaptions fills them in by id, so the texts can be set
        // again without building the menu anew.
        AppendMenuA(menu.get(), MF_STRING, static_cast<UINT_PTR>(it.id), "");
    }
    return menu;
}

template <size_t N>
AccelHandle BuildKeys(const MenuItemDesign (&items)[N])
{
    // Rows without a key, such as separators, are left out: the twelve rows of kPopupItems give
    // nine accelerators. FVIRTKEY is needed for the Ctrl and Shift flags to count, and the capital
    // letters equal their virtual key codes.
    std::vector<ACCEL> keys;
    for (const auto& it : items)
        if (it.key) keys.push_back(ACCEL{static_cast<BYTE>(FVIRTKEY | it.modifiers), it.key, static_cast<WORD>(it.id)});
    return AccelHandle(CreateAcceleratorTableA(keys.data(), static_cast<int>(keys.size())));
}

unsigned ShiftState()
{
    unsigned s = 0;
    // GetKeyState sets the top bit of its SHORT while a key is down, which makes the value
    // negative; the low bit is only the toggle state.
    if (GetKeyState(VK_SHIFT) < 0) s |= kShiftDown;
    if (GetKeyState(VK_MENU) < 0) s |= kAltDown;
    if (GetKeyState(VK_CONTROL) < 0) s |= kCtrlDown;
    return s;
}

// Whether w is the window ancestor or lies inside it.
bool IsInside(HWND w, HWND ancestor) { return w && ancestor && (w == ancestor || IsChild(ancestor, w)); }

// The width and height of a text in a window's font.
SIZE TextExtent(HWND w, HFONT font, const std::string& text)
{
    HDC dc = GetDC(w);
    // Without a font of its own the text is measured in the default GUI font. The earlier font is
    // selected back before the DC is released, so the caller's font is not left selected in it.
    HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    SIZE ext{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &ext);
    SelectObject(dc, old);
    ReleaseDC(w, dc);
    return ext;
}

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

void SetTopMost(HWND window, bool on)
{
    // The zero position and size are ignored because of SWP_NOMOVE and SWP_NOSIZE; only the place
    // in the window order changes.
    SetWindowPos(window, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

TFrmMain::TFrmMain(std::string programFolder) : programFolderAt_(std::move(programFolder))
{
    // A folder given without its last backslash gets one. An empty one stays empty, which
    // FindProgramFolder takes as the sign to use the folder of the running program.
    if (!programFolderAt_.empty() && programFolderAt_.back() != '\\') programFolderAt_ += '\\';
}

TFrmMain::~TFrmMain()
{
    // The recent-file list takes its entries out of HistoryMenu, which goes with the members.
    fileHistory_.reset();
    // After a normal close the window is already gone and there is no handle. This covers a window
    // that still stands, as when the message loop ends on WM_QUIT.
    if (Handle()) DestroyWindow(Handle());
}

bool TFrmMain::Create(const std::vector<std::string>& args)
{
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_QUILLON));
    // A class background given as a system colour is the colour's index plus one, cast to a brush.
    RegisterClassOnce(kClassName, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), icon, nullptr);
    if (!CreateBound(WS_EX_CONTROLPARENT, kClassName, kAppTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                     kDesignedLeft, kDesignedTop, kDesignedWidth, kDesignedHeight, nullptr, nullptr))
        return false;
    // FormCreate sends fonts, captions and states to the controls and menus, so they must all
    // exist first.
    CreateControls();
    FormCreate(args);
    return true;
}

void TFrmMain::CreateControls()
{
    HINSTANCE inst = GetModuleHandleA(nullptr);
    HWND self = Handle();
    CreateToolBar();

    statusBar_ = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0,
                                 self, reinterpret_cast<HMENU>(IDC_STATUSBAR), inst, nullptr);
    SendMessageA(statusBar_, SB_SETPARTS, std::size(kStatusPanelEdges), reinterpret_cast<LPARAM>(kStatusPanelEdges));

    // The list and the command panel are children of the splitter's upper pane and the log of its
    // lower one, so the splitter is made before them.
    splitter_.Create(self, self, IDC_SPLITTER);
    HWND upper = splitter_.UpperLeft().Handle();
    fileList_.Create(upper, IDC_LISTVIEW);
    fileList_.onChange = [this] { ListViewChange(); };
    fileList_.onSelectItem = [this] { ListViewSelectItem(); };
    commandPanel_.Create(upper, self, IDC_COMMANDPANEL);
    lbParam_ = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0,
                               commandPanel_.Handle(), reinterpret_cast<HMENU>(IDC_LBPARAM), inst, nullptr);
    cbParamList_ = CreateWindowExA(0, WC_COMBOBOXA, "",
                                   WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                                   0, 0, 0, 0, commandPanel_.Handle(), reinterpret_cast<HMENU>(IDC_CBPARAMLIST),
                                   inst, nullptr);

    logPane_.Create(splitter_.LowerRight().Handle(), IDC_TXTLOG, self);

    // LayoutControls measures and places all the controls, so the splitter may call it only once
    // they have been made.
    splitter_.onChange = [this] { LayoutControls(); };

    CreateMenus();
    SizeBars();
    LayoutControls();
}

void TFrmMain::CreateToolBar()
{
    HINSTANCE inst = GetModuleHandleA(nullptr);
    toolBar_ = CreateWindowExA(0, TOOLBARCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | CCS_TOP | CCS_NODIVIDER,
                               0, 0, 0, 0, Handle(), reinterpret_cast<HMENU>(IDC_TOOLBAR), inst, nullptr);
    // The tool bar must learn the size of TBBUTTON before any button is added, as it tells
    // versions of the structure apart by it.
    SendMessageA(toolBar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // With this style the Open button has a separate arrow: the button itself sends its command,
    // and the arrow sends TBN_DROPDOWN, which OnNotify answers with the history menu.
    SendMessageA(toolBar_, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);

    ilToolBar_.reset(ImageList_Create(kToolImageSize, kToolImageSize, ILC_COLOR24 | ILC_MASK, kToolImageCount, 0));
    HBITMAP strip = static_cast<HBITMAP>(LoadImageA(inst, MAKEINTRESOURCEA(IDB_TOOLBAR), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (strip) {
        // The image list copies the pictures and turns the mask colour into transparency, so the
        // strip can be deleted right after. If the bitmap fails to load, the list stays empty.
        ImageList_AddMasked(ilToolBar_.get(), strip, kToolImageMask);
        DeleteObject(strip);
    }
    SendMessageA(toolBar_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(ilToolBar_.get()));

    std::vector<TBBUTTON> buttons;
    for (const auto& b : kToolButtons) {
        TBBUTTON tb{};
        tb.idCommand = b.id;
        tb.fsStyle = b.style;
        // For a separator the tool bar reads iBitmap as a width in pixels, not as an image index.
        tb.iBitmap = b.style == BTNS_SEP ? kSeparatorWidth : b.image;
        tb.fsState = TBSTATE_ENABLED;
        // No text yet; ApplyCaptions sets it through the button's id.
        tb.iString = -1;
        buttons.push_back(tb);
    }
    SendMessageA(toolBar_, TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
}

void TFrmMain::CreateMenus()
{
    popupMenu_ = BuildMenu(kPopupItems);
    historyMenu_ = BuildMenu(kHistoryItems);
    logMenu_ = BuildMenu(kLogItems);
    listKeys_ = BuildKeys(kPopupItems);
    logKeys_ = BuildKeys(kLogItems);
}

// The order matters. The font comes before the captions, because button widths are measured in it,
// and the image list is attached before AddColumns hands it to the list. SetUnpackEnabled sets the
// state of an empty window, so it stands before OpenFirstArgument, whose effect on the button it
// would otherwise override.
void TFrmMain::FormCreate(const std::vector<std::string>& args)
{
    FindProgramFolder();
    ApplyFont();
    HandTextsToAboutBox();
    ApplyCaptions();
    CreateSettingsObjects();
    ApplyFirstSettings();
    PlaceWindow();
    ApplyOnTop();
    SetUpFileHistory();
    FillParamHistory();
    CheckShellMenuEntry();
    AttachSystemImageList();
    AddColumns();
    CaptionColumns();
    AcceptDroppedFiles();
    SetUnpackEnabled(false);
    OpenFirstArgument(args);
}

void TFrmMain::FindProgramFolder()
{
    programFolder_ = programFolderAt_.empty() ? ProgramFolderOf(ProgramPath()) : programFolderAt_;
}

void TFrmMain::ApplyFont()
{
    FontSpec spec;
    ApplyLanguageFont(spec, TextId::WindowFont);
    font_ = MakeFont(spec);
    const WPARAM f = reinterpret_cast<WPARAM>(font_.get());
    for (HWND w : {Handle(), toolBar_, statusBar_, ListView(), lbParam_, cbParamList_, TxtLog()})
        SendMessageA(w, WM_SETFONT, f, FALSE);
    // The bars' heights depend on the font just sent, and LayoutControls reads those heights, so
    // they are sized before any later layout.
    SizeBars();
    // The list paints its text in the font's colour; the drawing of its rows builds on it.
    fileList_.SetTextColor(FontColor(spec));
}

void TFrmMain::ApplyCaptions()
{
    for (const auto& b : kToolButtons) {
        if (!b.id) continue;
        // A local copy, because pszText takes a writable pointer; it has to live only until
        // SendMessageA returns.
        std::string text = LangText(b.text);
        TBBUTTONINFOA info{};
        info.cbSize = sizeof info;
        info.dwMask = TBIF_TEXT;
        info.pszText = text.data();
        SendMessageA(toolBar_, TB_SETBUTTONINFOA, b.id, reinterpret_cast<LPARAM>(&info));
    }
    // Captions under the images: one width for all buttons, wide enough for the longest
    // caption, and the designed height.
    int widest = kToolImageSize;
    for (const auto& b : kToolButtons)
        if (b.id) widest = std::max<int>(widest, TextExtent(toolBar_, font_.get(), LangText(b.text)).cx);
    // A widest caption of 60 pixels gives buttons of 72 by 35. When no caption is wider than the
    // 16-pixel image, the width is 28.
    SendMessageA(toolBar_, TB_SETBUTTONSIZE, 0, MAKELPARAM(widest + kToolButtonPadding, kToolButtonHeight));
    SendMessageA(toolBar_, TB_AUTOSIZE, 0, 0);

    auto setItems = [](HMENU menu, const auto& items) {
        for (const auto& it : items) {
            if (!it.id) continue;
            std::string caption = LangText(it.text);
            // Windows sets the part behind the tab in a column of its own, so the key names line
            // up. This text does not make the key work; the accelerator tables do.
            if (it.shortcut) caption += std::string("\t") + it.shortcut;
            MENUITEMINFOA info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_STRING;
            info.dwTypeData = caption.data();
            // FALSE makes the menu look the item up by id rather than by position, which is why
            // the separators with id 0 are skipped above.
            SetMenuItemInfoA(menu, static_cast<UINT>(it.id), FALSE, &info);
        }
    };
    setItems(popupMenu_.get(), kPopupItems);
    setItems(historyMenu_.get(), kHistoryItems);
    setItems(logMenu_.get(), kLogItems);

    SetWindowTextA(lbParam_, LangText(TextId::ExtraParameters).c_str());
    // The bars' heights and the label's width follow the font and the captions.
    LayoutControls();
}

void TFrmMain::ApplyOnTop()
{
    // The button's state is the one that counts; the menu's check mark and the window's place on
    // top follow it. Whoever changes the button in code has to call this after.
    SetMenuChecked(ID_ONTOP, ButtonPressed(ID_ONTOP));
    SetTopMost(Handle(), ButtonPressed(ID_ONTOP));
}

void TFrmMain::CheckShellMenuEntry() { SetMenuChecked(ID_RIGHTKEY, IsShellMenuCommandSet(RunningShellMenuCommand())); }

void TFrmMain::AddColumns()
{
    fileList_.AddColumns(kDesignedColumnWidths);
    // Without a system image list the rows are shown without icons.
    if (ilListView_) fileList_.SetSmallImages(ilListView_);
}

void TFrmMain::AcceptDroppedFiles() { DragAcceptFiles(Handle(), TRUE); }

void TFrmMain::OpenFirstArgument(const std::vector<std::string>& args)
{
    // A folder or a missing file is passed over without a word.
    if (!args.empty() && FileExists(args[0])) OpenSetup(args[0]);
}

void TFrmMain::FormCloseQuery()
{
    // A short pause after asking a run to abort; the run itself sees the ask only once this
    // handler has returned.
    constexpr DWORD kCloseQueryPauseMs = 300;
    if (runState_.Flags().Running()) {
        runState_.Flags().AskAbort();
        Sleep(kCloseQueryPauseMs);
    }
}

void TFrmMain::FormClose()
{
    // Saving comes first, while configIni_ and the controls still exist. Both callers run
    // FormClose before DestroyWindow for that reason.
    SaveSettings();
    fileHistory_.reset();
    configIni_.reset();
}

void TFrmMain::FormResize()
{
    // LayoutControls subtracts the bars' present heights, so they must have taken their new size
    // first.
    SizeBars();
    LayoutControls();
}

void TFrmMain::SizeBars()
{
    // The bars size themselves; nothing of the status bar's earlier place may stay, such as the
    // size grip of a restored window.
    SendMessageA(toolBar_, TB_AUTOSIZE, 0, 0);
    // A status bar works out its own place from its parent when it gets WM_SIZE, so the zero
    // parameters do no harm.
    SendMessageA(statusBar_, WM_SIZE, 0, 0);
    InvalidateRect(statusBar_, nullptr, TRUE);
}

void TFrmMain::LayoutControls()
{
    // The method gathers all measures into in, lets LayOutMainWindow compute the rectangles, and
    // then moves only the windows whose rectangle differs from the one kept in laidOut_.
    LayoutInput in;
    RECT client{}, outer{};
    GetClientRect(Handle(), &client);
    GetWindowRect(Handle(), &outer);
    in.clientWidth = client.right;
    in.clientHeight = client.bottom;
    in.outerWidth = outer.right - outer.left;
    in.toolBarHeight = HeightOf(toolBar_);
    in.statusBarHeight = HeightOf(statusBar_);
    in.percent = splitter_.Percent();
    in.hotSpotClosed = splitter_.HotSpotClosed();
    in.lowerVisible = splitter_.LowerVisible();
    // The label sizes itself to its caption.
    const SIZE ext = TextExtent(lbParam_, font_.get(), WindowText(lbParam_));
    in.labelWidth = ext.cx;
    in.labelHeight = ext.cy;

    in.narrowList = listNarrowed_;
    MainLayout l = LayOutMainWindow(in);
    // A narrowed list lasts only while the upper pane keeps its rectangle. The first pass shows
    // whether the pane has moved; if so, the flag is dropped and the layout is computed again with
    // narrowList off.
    if (listNarrowed_ && laidOut_ && !(l.upperPane == laidOut_->upperPane)) {
        listNarrowed_ = false;
        in.narrowList = false;
        l = LayOutMainWindow(in);
    }
    // Only what moves is placed: placing the log pane again, say, would lay its text out anew
    // and repaint it, which with a full log costs as much as the listing that asked for the pass.
    // The splitter paints itself anew when it or its panes change.
    const std::optional<MainLayout> was = laidOut_;
    // The earlier layout has been copied to was, so the comparisons below still see it. On the
    // first pass was is empty and everything is placed.
    laidOut_ = l;
    // The member pointer names the rectangle to compare with in the earlier layout, so each call
    // must pass the one that matches its window. The result tells whether the window was placed.
    const auto place = [&was](HWND w, const Rect& now, Rect MainLayout::*part, UINT flags = 0) {
        if (was && now == (*was).*part) return false;
        Place(w, now, flags);
        return true;
    };
    place(splitter_.Handle(), l.splitter, &MainLayout::splitter);
    place(splitter_.UpperLeft().Handle(), l.upperPane, &MainLayout::upperPane, SWP_SHOWWINDOW);
    // Visibility counts here as well as the rectangle: a pane that is only shown or hidden, with
    // its rectangle unchanged, must still be placed to get its new flag.
    if (!was || l.lowerShown != was->lowerShown || !(l.lowerPane == was->lowerPane))
        Place(splitter_.LowerRight().Handle(), l.lowerPane, l.lowerShown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    place(ListView(), l.list, &MainLayout::list);
    const bool panelMoved = place(commandPanel_.Handle(), l.commandPanel, &MainLayout::commandPanel);
    place(lbParam_, l.label, &MainLayout::label);
    place(cbParamList_, l.paramBox, &MainLayout::paramBox);
    place(TxtLog(), l.log, &MainLayout::log);
    // The panel's background is painted anew at every size: so are the label and the box on it.
    if (panelMoved) RedrawWindow(commandPanel_.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

bool TFrmMain::MenuChecked(int itemId) const
{
    for (HMENU m : {popupMenu_.get(), historyMenu_.get(), logMenu_.get()}) {
        const UINT state = GetMenuState(m, static_cast<UINT>(itemId), MF_BYCOMMAND);
        // GetMenuState gives -1 for an id the menu does not have, so the search goes on to the
        // next menu. The first menu that has the id decides, and an id found nowhere counts as
        // unchecked.
        if (state != static_cast<UINT>(-1)) return (state & MF_CHECKED) != 0;
    }
    return false;
}

void TFrmMain::SetMenuChecked(int itemId, bool on)
{
    // Only the popup menu is changed, while MenuChecked reads all three; an id that is only in the
    // history or log menu is left as it is.
    CheckMenuItem(popupMenu_.get(), static_cast<UINT>(itemId), MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

bool TFrmMain::ButtonPressed(int buttonId) const
{
    return SendMessageA(toolBar_, TB_ISBUTTONCHECKED, buttonId, 0) != 0;
}

void TFrmMain::SetButtonPressed(int buttonId, bool on)
{
    SendMessageA(toolBar_, TB_CHECKBUTTON, buttonId, MAKELPARAM(on ? TRUE : FALSE, 0));
}

bool TFrmMain::MenuLogChecked() const { return MenuChecked(ID_LOG); }

void TFrmMain::SetUnpackEnabled(bool on)
{
    SendMessageA(toolBar_, TB_ENABLEBUTTON, ID_UNPACK, MAKELPARAM(on ? TRUE : FALSE, 0));
    // The menu item copies the state the button now reports, so the two agree. OnCommand reads the
    // menu's state to refuse the short cut.
    EnableMenuItem(popupMenu_.get(), ID_UNPACK, MF_BYCOMMAND | (UnpackEnabled() ? MF_ENABLED : MF_GRAYED));
}

bool TFrmMain::UnpackEnabled() const
{
    return SendMessageA(toolBar_, TB_ISBUTTONENABLED, ID_UNPACK, 0) != 0;
}

void TFrmMain::SetStatusPanel(int panel, const std::string& text)
{
    SendMessageA(statusBar_, SB_SETTEXTA, static_cast<WPARAM>(panel), reinterpret_cast<LPARAM>(text.c_str()));
}

void TFrmMain::SetStatusText(const std::string& text)
{
    // Text set on the bar as a whole lands in its first panel; SetStatusPanel reaches the others.
    SendMessageA(statusBar_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void TFrmMain::SetCaption(const std::string& text) { SetWindowTextA(Handle(), text.c_str()); }

void TFrmMain::Show(int showCommand)
{
    // A window that is to start maximized ignores the show command the program was started with.
    ShowWindow(Handle(), startMaximized_ ? SW_SHOWMAXIMIZED : showCommand);
}

// Sent, not posted: OnClose has run by the time this returns, though the window may still stand if
// the close has to wait.
void TFrmMain::Close() { SendMessageA(Handle(), WM_CLOSE, 0, 0); }

void TFrmMain::RunCommand(RunKind kind, const std::function<void()>& body)
{
    if (runState_.ClosePending()) return;
    {
        // The turn lasts to the end of the inner block. It must be over before a waiting file is
        // opened below, or that open would start inside this command's turn.
        const RunTurn turn(runState_, kind);
        if (!turn) return;
        body();
    }
    // body can handle messages through ProcessMessages, so a close may have been asked for in the
    // meantime; then no waiting file is opened.
    if (runState_.ClosePending()) return;
    if (const std::optional<std::string> next = runState_.TakeWaitingOpen()) OpenSetup(*next);
}

void TFrmMain::OnClose()
{
    FormCloseQuery();
    // CloseNow judges by how many handlers are on the stack. When it refuses, the window stays,
    // since destroying it would pull it from under the code still running, and PerformPendingClose
    // finishes the job later.
    if (!runState_.CloseNow(HandlerDepth())) return;
    FormClose();
    DestroyWindow(Handle());
}

void TFrmMain::PerformPendingClose()
{
    // TakeDueClose holds back until the handler depth allows the close, so calling this on each
    // pass of the loop costs little and usually does nothing.
    if (!Handle() || !runState_.TakeDueClose(HandlerDepth())) return;
    FormClose();
    DestroyWindow(Handle());
}

void TFrmMain::ProcessMessages()
{
    // Marks in runState_, for as long as this method runs, that messages are being handled from
    // inside a command.
    const PumpScope pump(runState_);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // PM_REMOVE has taken WM_QUIT off the queue, so it is posted again; otherwise the main
            // loop's GetMessageA would never see it and would keep waiting.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!PreTranslateMessage(msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

bool TFrmMain::PreTranslateMessage(MSG& msg)
{
    // True means the message is dealt with and must not be dispatched. Messages for windows
    // outside this one, such as a dialog's, pass through untouched.
    if (!Handle() || !IsInside(msg.hwnd, Handle())) return false;
    if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) {
        // FormKeyUp works on a copy of the key; a key it has set to 0 counts as used up, and msg
        // itself stays unchanged.
        WORD key = static_cast<WORD>(msg.wParam);
        FormKeyUp(key, ShiftState());
        return key == 0;
    }
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    // Tab and Shift+Tab walk the tab stops (the log only while its pane is shown); taken before
    // translation, so no tab character reaches the list's type-ahead. Ctrl+Tab is left alone.
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && !(ShiftState() & kCtrlDown)) {
        const HWND stops[] = {ListView(), cbParamList_, TxtLog()};
        const int count = 3;
        // Going back is a step of 2 modulo 3. From the list at 0, Shift+Tab reaches the log at 2
        // and, if that is hidden, the parameter box at 1.
        const int step = (ShiftState() & kShiftDown) ? count - 1 : 1;
        // The start when the focus is on none of the stops: forward from 2 lands on 0, the list,
        // and backward from 0 lands on 2, the log.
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
        // Tab is used up even when no stop can take the focus.
        return true;
    }
    // A context menu's short cuts work while its control, or a control inside it, has the focus.
    if (IsInside(msg.hwnd, ListView()))
        return TranslateAcceleratorA(Handle(), listKeys_.get(), &msg) != 0;
    if (IsInside(msg.hwnd, TxtLog()))
        return TranslateAcceleratorA(Handle(), logKeys_.get(), &msg) != 0;
    return false;
}

void TFrmMain::ShowContextMenu(HWND control, LPARAM pos)
{
    // The casts to short keep the sign: on a monitor left of the main one x can be negative, and
    // 0xFFF6 must become -10, not 65526.
    POINT p{static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
    // A parent passes the message on with its own handle in place of the control's: find the
    // control under the point, or the one with the focus when the menu key asked.
    if (control != ListView() && control != TxtLog()) {
        // A position of -1 means the menu was asked for by keyboard, so there is no point to look
        // under and the focus tells the control.
        HWND under = pos == -1 ? GetFocus() : WindowFromPoint(p);
        if (IsInside(under, ListView()))
            control = ListView();
        else if (IsInside(under, TxtLog()))
            control = TxtLog();
    }
    HMENU menu = control == ListView() ? popupMenu_.get() : control == TxtLog() ? logMenu_.get() : nullptr;
    if (!menu) return;
    if (pos == -1) {
        RECT r;
        GetWindowRect(control, &r);
        p = POINT{r.left + kKeyboardMenuInset, r.top + kKeyboardMenuInset};
    }
    // This window owns the menu, so a chosen item comes back as WM_COMMAND and ends in OnCommand,
    // for the log's menu too.
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, p.x, p.y, 0, Handle(), nullptr);
}

bool TFrmMain::OnCommand(int id, int code, HWND from)
{
    // A short cut of a disabled item does nothing, as with the item itself.
    if (code == kFromShortcut) {
        // Only the popup menu is asked. The log menu's ids are not in it, give -1 and go on to the
        // switch.
        const UINT state = GetMenuState(popupMenu_.get(), static_cast<UINT>(id), MF_BYCOMMAND);
        if (state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED))) return true;
    }
    // A click on a check button has already changed its pressed state, while choosing a menu item
    // changes nothing by itself; so the on-top and log commands need a handler for each source.
    const bool button = from != nullptr && from == toolBar_;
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
    // The recent files share one range of ids, and HistoryItemClick gets the id to tell which one
    // was chosen.
    if (id >= ID_HISTORY_FIRST && id <= ID_HISTORY_LAST) {
        HistoryItemClick(id);
        return true;
    }
    return false;
}

LRESULT TFrmMain::OnNotify(NMHDR* hdr)
{
    if (hdr->hwndFrom == toolBar_ && hdr->code == TBN_DROPDOWN) {
        auto* nm = reinterpret_cast<NMTOOLBARA*>(hdr);
        if (nm->iItem == ID_OPEN) {
            RECT r;
            SendMessageA(toolBar_, TB_GETRECT, ID_OPEN, reinterpret_cast<LPARAM>(&r));
            // The button's rectangle is relative to the tool bar, and TrackPopupMenu wants screen
            // coordinates. Mapping it as two points converts both corners at once, and the menu
            // then opens at the button's lower left.
            MapWindowPoints(toolBar_, nullptr, reinterpret_cast<POINT*>(&r), 2);
            TrackPopupMenu(historyMenu_.get(), TPM_LEFTALIGN | TPM_TOPALIGN, r.left, r.bottom, 0, Handle(), nullptr);
            return TBDDRET_DEFAULT;
        }
    }
    LRESULT result = 0;
    // The list gets the first look at every notification that has not returned by now; what it
    // takes does not reach the column click and drawing code below.
    if (fileList_.OnNotify(hdr, result)) return result;
    if (hdr->hwndFrom == ListView() && hdr->code == LVN_COLUMNCLICK)
        ListViewColumnClick(reinterpret_cast<const NMLISTVIEW*>(hdr)->iSubItem);
    if (hdr->hwndFrom == ListView() && hdr->code == NM_CUSTOMDRAW)
        return ListViewCustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(hdr));
    return 0;
}

LRESULT TFrmMain::HandleMessage(UINT msg, WPARAM wp, LPARAM lp)
{
    // A case that returns has answered the message; one that breaks leaves it to Default at the
    // end.
    switch (msg) {
    case WM_COMMAND:
        if (OnCommand(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp))) return 0;
        break;
    case WM_NOTIFY:
        return OnNotify(reinterpret_cast<NMHDR*>(lp));
    case WM_CTLCOLORSTATIC:
        // A read-only edit asks for its colours with the message of a static control. Only the log
        // is answered here; the label keeps the default colours.
        if (reinterpret_cast<HWND>(lp) == TxtLog()) return reinterpret_cast<LRESULT>(logPane_.Colors(reinterpret_cast<HDC>(wp)));
        break;
    case WM_CONTEXTMENU:
        ShowContextMenu(reinterpret_cast<HWND>(wp), lp);
        return 0;
    // The first sizes arrive while the window is being created, before CreateControls has run;
    // toolBar_ is still null then and nothing is laid out.
    case WM_SIZE:
        // A minimised window keeps its controls' places: laying them out at no size and back
        // would wrap the whole log anew twice.
        if (toolBar_ && wp != SIZE_MINIMIZED) FormResize();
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
        // The focus is noted while it is still inside the window. The break lets Default do the
        // usual work of activation.
        if (LOWORD(wp) == WA_INACTIVE) lastFocus_ = GetFocus();
        break;
    case WM_SETFOCUS:
        // The control noted may be gone or may be the window itself, which would send the focus
        // round in a circle; in both cases the list gets it.
        SetFocus(IsInside(lastFocus_, Handle()) && lastFocus_ != Handle() ? lastFocus_ : ListView());
        return 0;
    case WM_CLOSE:
        // Default would destroy the window at once, so the message ends here and OnClose alone
        // decides.
        OnClose();
        return 0;
    }
    return Default(msg, wp, lp);
}

}
