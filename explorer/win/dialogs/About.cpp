#include "win/dialogs/About.h"

#include "win/base/AnsiText.h"
#include "win/language/LangUnit.h"

#include <shellapi.h>
#include <windowsx.h>

namespace quillon {

namespace {

const char kClassName[] = "TAbout";
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kGreen = 0x008000;

// The box as designed, in pixels of its client area: the program's image (32 square until the
// icon tells its own size), the bevel above the close button, the close button, the six lines
// of text one below the other, and the translator's line at the left.
constexpr int kImageLeft = 16, kImageTop = 16, kImageSize = 32;
constexpr RECT kBevel{3, 113, 3 + 305, 113 + 9};
constexpr int kCloseLeft = 232, kCloseTop = 128, kCloseWidth = 72, kCloseHeight = 22;
constexpr int kLabelLeft = 62, kLabelLineHeight = 16;
constexpr int kLabelLines = 6;
constexpr int kTranslatorLeft = 10, kTranslatorBelowButtonTop = 4;

AboutBoxTexts BuiltInTexts()
{
    AboutBoxTexts t;
    t.caption = AnsiFromUtf8("关于");
    t.versionLabel = AnsiFromUtf8("版本: ");
    t.authorLabel = AnsiFromUtf8("作者: ");
    t.closeCaption = AnsiFromUtf8("关闭(&C)");
    t.authorName = "the Tarrowind developers";
    t.copyright = "Copyright (C) the Tarrowind developers";
    t.web = "https://tarrowind.example.org/";
    t.mail = "tarrowind@example.org";
    t.seriesLine = "Tarrowind - a front end for innounp";
    return t;
}

AboutBoxTexts& Texts()
{
    static AboutBoxTexts texts = BuiltInTexts();
    return texts;
}

// The box's design font: SimSun 9 in the GB2312 character set.
FontSpec DesignFont()
{
    FontSpec f;
    f.face = AnsiFromUtf8("宋体");
    f.size = 9;
    f.charset = 134;
    return f;
}


}

void SetAboutBoxTexts(const AboutBoxTexts& texts) { Texts() = texts; }
const AboutBoxTexts& CurrentAboutBoxTexts() { return Texts(); }

TAbout::TAbout(HWND owner, HICON icon, const std::string& title, const std::string& version)
    : owner_(owner), icon_(icon), font_(DesignFont())
{
    openLink = [](HWND w, const std::string& target, int show) {
        ShellExecuteA(w, "open", target.c_str(), nullptr, nullptr, show);
    };
    RegisterClassOnce(kClassName, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), nullptr, nullptr);
    const AboutBoxTexts& t = Texts();
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST | WS_EX_CONTROLPARENT;
    RECT outer{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    const int w = outer.right - outer.left, h = outer.bottom - outer.top;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
    if (!CreateBound(exStyle, kClassName, AboutCaption(t, title).c_str(), style, x, y, w, h, owner, nullptr)) return;
    formFont_ = MakeFont(font_);

    ImgApp = RECT{kImageLeft, kImageTop, kImageLeft + kImageSize, kImageTop + kImageSize};
    ICONINFO info{};
    if (icon_ && GetIconInfo(icon_, &info)) {
        BITMAP bm{};
        HBITMAP shape = info.hbmColor ? info.hbmColor : info.hbmMask;
        if (GetObjectA(shape, sizeof bm, &bm)) {
            ImgApp.right = kImageLeft + bm.bmWidth;
            // A mask alone holds the shape over the inverse, one above the other.
            ImgApp.bottom = kImageTop + (info.hbmColor ? bm.bmHeight : bm.bmHeight / 2);
        }
        if (info.hbmColor) DeleteObject(info.hbmColor);
        if (info.hbmMask) DeleteObject(info.hbmMask);
    }
    BeLine = kBevel;

    CmdClose = CreateWindowExA(0, "BUTTON", t.closeCaption.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                               kCloseLeft, kCloseTop, kCloseWidth, kCloseHeight, Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCloseId)),
                               GetModuleHandleA(nullptr), nullptr);
    SendMessageA(CmdClose, WM_SETFONT, reinterpret_cast<WPARAM>(formFont_.get()), FALSE);

    const auto texts = AboutLabelTexts(t, title, version);
    for (int n = 1; n <= kLabelLines; ++n) {
        const int i = AddLabel(texts[static_cast<std::size_t>(n - 1)], kLabelLeft, kLabelLineHeight * n);
        labels_[static_cast<std::size_t>(i)].tag = n;
    }
    // Their own colour detaches the links from the box's later font.
    SetLabelColor(4, kBlue);
    SetLabelColor(5, kBlue);
}

TAbout::~TAbout()
{
    if (Handle()) DestroyWindow(Handle());
}

void TAbout::MakeLabelFont(Label& l)
{
    l.font = MakeFont(l.spec);
    Measure(l);
}

void TAbout::Measure(Label& l)
{
    HDC dc = GetDC(Handle());
    HGDIOBJ old = SelectObject(dc, l.font ? static_cast<HGDIOBJ>(l.font.get()) : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SIZE ext{};
    GetTextExtentPoint32A(dc, l.text.c_str(), static_cast<int>(l.text.size()), &ext);
    SelectObject(dc, old);
    ReleaseDC(Handle(), dc);
    l.size = SIZE{ext.cx, tm.tmHeight};
}

void TAbout::SetFont(const FontSpec& spec)
{
    font_ = spec;
    formFont_ = MakeFont(font_);
    SendMessageA(CmdClose, WM_SETFONT, reinterpret_cast<WPARAM>(formFont_.get()), TRUE);
    for (Label& l : labels_) {
        if (!l.parentFont) continue;
        l.spec = font_;
        MakeLabelFont(l);
    }
    InvalidateRect(Handle(), nullptr, TRUE);
}

int TAbout::AddLabel(const std::string& text, int left, int top)
{
    Label l;
    l.text = text;
    l.left = left;
    l.top = top;
    l.spec = font_;
    MakeLabelFont(l);
    labels_.push_back(std::move(l));
    InvalidateRect(Handle(), nullptr, TRUE);
    return static_cast<int>(labels_.size() - 1);
}

void TAbout::SetLabelColor(int index, std::uint32_t color)
{
    Label& l = labels_.at(static_cast<std::size_t>(index));
    l.parentFont = false;
    if (l.spec.color == color) return;
    l.spec.color = color;
    RECT r = LabelRect(index);
    InvalidateRect(Handle(), &r, TRUE);
}

void TAbout::SetLabelUnderline(int index, bool on)
{
    Label& l = labels_.at(static_cast<std::size_t>(index));
    l.parentFont = false;
    if (l.spec.underline == on) return;
    l.spec.underline = on;
    MakeLabelFont(l);
    RECT r = LabelRect(index);
    InvalidateRect(Handle(), &r, TRUE);
}

RECT TAbout::LabelRect(int index) const
{
    const Label& l = labels_.at(static_cast<std::size_t>(index));
    return RECT{l.left, l.top, l.left + l.size.cx, l.top + l.size.cy};
}

int TAbout::LabelAt(POINT p) const
{
    // The label made last lies on top.
    for (int i = static_cast<int>(labels_.size()) - 1; i >= 0; --i) {
        const RECT r = LabelRect(i);
        if (PtInRect(&r, p)) return i;
    }
    return -1;
}

AboutSpot TAbout::SpotAt(POINT p, int& tag) const
{
    tag = 0;
    const int i = LabelAt(p);
    if (i >= 0) {
        tag = labels_[static_cast<std::size_t>(i)].tag;
        return AboutSpot::Label;
    }
    if (PtInRect(&ImgApp, p) || PtInRect(&BeLine, p)) return AboutSpot::OtherControl;
    return AboutSpot::BareForm;
}

void TAbout::ShowLooks()
{
    for (int i = 0; i < static_cast<int>(labels_.size()); ++i) {
        const int tag = labels_[static_cast<std::size_t>(i)].tag;
        if (tag != 5 && tag != 6) continue;
        const bool hot = tag == 5 ? looks_.hot5 : looks_.hot6;
        SetLabelColor(i, hot ? kRed : kBlue);
        SetLabelUnderline(i, hot);
    }
}

void TAbout::LbMouseMove(int tag)
{
    PointerMoved(looks_, AboutSpot::Label, tag);
    ShowLooks();
}

void TAbout::FormMouseMove()
{
    PointerMoved(looks_, AboutSpot::BareForm, 0);
    ShowLooks();
}

void TAbout::LbClick(int tag)
{
    for (const Label& l : labels_) {
        if (l.tag != tag) continue;
        const LinkOpen link = LinkOfLabel(tag, l.text);
        if (link.open && openLink) openLink(Handle(), link.target, link.showMode);
        return;
    }
}

void TAbout::CmdCloseClick()
{
    modalResult_ = IDCANCEL;
}

int TAbout::ShowModal()
{
    if (!Handle()) return 0;
    modalResult_ = 0;
    const bool disableOwner = owner_ && IsWindowEnabled(owner_);
    if (disableOwner) EnableWindow(owner_, FALSE);
    ShowWindow(Handle(), SW_SHOW);
    SetFocus(CmdClose);
    MSG msg;
    while (!modalResult_ && Handle()) {
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
            modalResult_ = IDCANCEL;
            break;
        }
        if (!IsDialogMessageA(Handle(), &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    // The owner comes back before the box goes, so that it gets the activation.
    if (disableOwner) EnableWindow(owner_, TRUE);
    if (Handle()) ShowWindow(Handle(), SW_HIDE);
    return modalResult_;
}

void TAbout::Paint(HDC dc)
{
    if (icon_) DrawIconEx(dc, ImgApp.left, ImgApp.top, icon_, ImgApp.right - ImgApp.left, ImgApp.bottom - ImgApp.top, 0, nullptr, DI_NORMAL);

    // A bevel drawn as its bottom line: shadow over highlight.
    HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HGDIOBJ oldPen = SelectObject(dc, shadow);
    MoveToEx(dc, BeLine.left, BeLine.bottom - 2, nullptr);
    LineTo(dc, BeLine.right, BeLine.bottom - 2);
    SelectObject(dc, light);
    MoveToEx(dc, BeLine.left, BeLine.bottom - 1, nullptr);
    LineTo(dc, BeLine.right, BeLine.bottom - 1);
    SelectObject(dc, oldPen);
    DeleteObject(shadow);
    DeleteObject(light);

    SetBkMode(dc, TRANSPARENT);
    for (const Label& l : labels_) {
        HGDIOBJ old = SelectObject(dc, l.font ? static_cast<HGDIOBJ>(l.font.get()) : GetStockObject(DEFAULT_GUI_FONT));
        SetTextColor(dc, FontColor(l.spec));
        TextOutA(dc, l.left, l.top, l.text.c_str(), static_cast<int>(l.text.size()));
        SelectObject(dc, old);
    }
}

LRESULT TAbout::HandleMessage(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Handle(), &ps);
        Paint(dc);
        EndPaint(Handle(), &ps);
        return 0;
    }
    case WM_COMMAND:
        // The close button, Esc (the cancel button) and Enter on the focused button.
        if (LOWORD(wp) == kCloseId || LOWORD(wp) == IDOK) {
            CmdCloseClick();
            return 0;
        }
        break;
    case WM_MOUSEMOVE: {
        int tag = 0;
        const AboutSpot spot = SpotAt(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, tag);
        if (spot == AboutSpot::BareForm) FormMouseMove();
        else if (spot == AboutSpot::Label && (tag == 5 || tag == 6)) LbMouseMove(tag);
        return 0;
    }
    case WM_LBUTTONDOWN:
        pressed_ = LabelAt(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        if (pressed_ >= 0) SetCapture(Handle());
        return 0;
    case WM_LBUTTONUP: {
        const int down = pressed_;
        pressed_ = -1;
        if (GetCapture() == Handle()) ReleaseCapture();
        if (down >= 0) {
            const RECT r = LabelRect(down);
            if (PtInRect(&r, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}))
                LbClick(labels_[static_cast<std::size_t>(down)].tag);
        }
        return 0;
    }
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wp) == Handle() && LOWORD(lp) == HTCLIENT) {
            POINT p;
            GetCursorPos(&p);
            ScreenToClient(Handle(), &p);
            const int i = LabelAt(p);
            const int tag = i >= 0 ? labels_[static_cast<std::size_t>(i)].tag : 0;
            SetCursor(LoadCursorA(nullptr, tag == 5 || tag == 6 ? IDC_HAND : IDC_ARROW));
            return TRUE;
        }
        break;
    case WM_CLOSE:
        modalResult_ = IDCANCEL;
        return 0;
    }
    return Default(msg, wp, lp);
}

void TAbout::AddTranslatorLabel(const std::string& text)
{
    // Below the bevel, level with the close button.
    const int translator = AddLabel(text, kTranslatorLeft, kCloseTop + kTranslatorBelowButtonTop);
    SetLabelColor(translator, kGreen);
    SetLabelUnderline(translator, true);
}

}
