// The about box made in this process: its layout, fonts, links and closing, alone and as the
// main window's about button shows it.
#include "support/MainWindow.h"

#include "win/dialogs/About.h"
#include "win/base/AnsiText.h"
#include "win/language/LangUnit.h"
#include "win/mainwindow/Mainfrm.h"
#include "win/mainwindow/MainfrmIds.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

using namespace quillon;

namespace {

// Runs a check from inside a modal loop: a thread timer fires while the box waits.
std::function<void()> g_inside;
void CALLBACK RunInside(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    auto f = std::move(g_inside);
    g_inside = nullptr;
    if (f) f();
}
void WhileModal(std::function<void()> f)
{
    g_inside = std::move(f);
    SetTimer(nullptr, 0, 20, RunInside);
}

// The about box of this process that is showing, if any.
TAbout* ShownBox()
{
    for (HWND w = FindWindowExA(nullptr, nullptr, "TAbout", nullptr); w; w = FindWindowExA(nullptr, w, "TAbout", nullptr)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid == GetCurrentProcessId() && IsWindowVisible(w))
            return static_cast<TAbout*>(reinterpret_cast<WindowBase*>(GetWindowLongPtrA(w, GWLP_USERDATA)));
    }
    return nullptr;
}

LPARAM Centre(const RECT& r) { return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

std::string WindowText(HWND w)
{
    char buf[512] = {};
    GetWindowTextA(w, buf, sizeof buf);
    return buf;
}

LOGFONTA FontOfWindow(HWND w)
{
    LOGFONTA lf{};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(w, WM_GETFONT, 0, 0)), sizeof lf, &lf);
    return lf;
}

class Box : public ::testing::Test {
protected:
    void SetUp() override
    {
        box_ = std::make_unique<TAbout>(nullptr, LoadIconA(nullptr, IDI_APPLICATION), "Tarrowind", "1.7.0");
        ASSERT_NE(box_->Handle(), nullptr);
        box_->openLink = [this](HWND owner, const std::string& target, int show) {
            EXPECT_EQ(owner, box_->Handle());
            opened_.push_back(target + " " + std::to_string(show));
        };
    }
    const TAbout::Label& Label(int n) { return box_->Labels().at(static_cast<size_t>(n - 1)); }
    RECT LabelRect(int n) { return box_->LabelRect(n - 1); }
    void Move(LPARAM at) { SendMessageA(box_->Handle(), WM_MOUSEMOVE, 0, at); }
    void Click(LPARAM down, LPARAM up)
    {
        SendMessageA(box_->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, down);
        SendMessageA(box_->Handle(), WM_LBUTTONUP, 0, up);
    }
    bool Hot(int n) { return Label(n).spec.color == 0x0000FF && Label(n).spec.underline; }
    bool Cold(int n) { return Label(n).spec.color == 0xFF0000 && !Label(n).spec.underline; }

    std::unique_ptr<TAbout> box_;
    std::vector<std::string> opened_;
};

}

TEST_F(Box, LayoutAsDesigned)
{
    HWND w = box_->Handle();
    RECT client, outer;
    GetClientRect(w, &client);
    GetWindowRect(w, &outer);
    EXPECT_EQ(client.right, 311);
    EXPECT_EQ(client.bottom, 157);
    EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2) << "centred";
    EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2);
    EXPECT_EQ(WindowText(w), AnsiFromUtf8("关于") + " Tarrowind");
    const LONG style = GetWindowLongA(w, GWL_STYLE), ex = GetWindowLongA(w, GWL_EXSTYLE);
    EXPECT_TRUE(ex & WS_EX_TOPMOST) << "stays on top";
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME | WS_VSCROLL | WS_HSCROLL));

    RECT b;
    GetWindowRect(box_->CmdClose, &b);
    MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&b), 2);
    EXPECT_EQ(b.left, 232);
    EXPECT_EQ(b.top, 128);
    EXPECT_EQ(b.right - b.left, 72);
    EXPECT_EQ(b.bottom - b.top, 22);
    EXPECT_EQ(WindowText(box_->CmdClose), AnsiFromUtf8("关闭(&C)"));
    EXPECT_EQ(GetDlgCtrlID(box_->CmdClose), IDCANCEL) << "Esc closes";

    EXPECT_EQ(box_->ImgApp.left, 16);
    EXPECT_EQ(box_->ImgApp.top, 16);
    EXPECT_EQ(box_->ImgApp.right, 16 + GetSystemMetrics(SM_CXICON)) << "sized to its picture";
    EXPECT_EQ(box_->BeLine.left, 3);
    EXPECT_EQ(box_->BeLine.top, 113);
    EXPECT_EQ(box_->BeLine.right, 308);
    EXPECT_EQ(box_->BeLine.bottom, 122);

    const AboutBoxTexts& t = CurrentAboutBoxTexts();
    const std::string texts[6] = {t.seriesLine, "Tarrowind " + AnsiFromUtf8("版本: ") + "1.7.0",
                                  AnsiFromUtf8("作者: ") + " " + t.authorName, t.copyright, t.web, t.mail};
    ASSERT_EQ(box_->Labels().size(), 6u);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(Label(n).text, texts[n - 1]) << "label " << n;
        EXPECT_EQ(Label(n).left, 62) << "label " << n;
        EXPECT_EQ(Label(n).top, 16 * n) << "label " << n;
        EXPECT_EQ(Label(n).tag, n) << "label " << n;
        EXPECT_GT(Label(n).size.cx, 0) << "label " << n;
    }
    EXPECT_TRUE(Cold(5) && Cold(6)) << "links start blue";
}

TEST_F(Box, LinksKeepTheDesignFontWhenTheBoxFontChanges)
{
    EXPECT_EQ(box_->FontOf().face, AnsiFromUtf8("宋体"));
    EXPECT_EQ(box_->FontOf().size, 9);
    EXPECT_EQ(box_->FontOf().charset, 134);
    FontSpec arial;
    arial.face = "Arial";
    arial.size = 12;
    arial.bold = true;
    arial.color = 0x800000;
    box_->SetFont(arial);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(Label(n).spec, arial) << "label " << n << " follows the box";
    for (int n = 5; n <= 6; ++n) {
        EXPECT_EQ(Label(n).spec.face, AnsiFromUtf8("宋体")) << "label " << n;
        EXPECT_EQ(Label(n).spec.size, 9) << "label " << n;
    }
    EXPECT_STREQ(FontOfWindow(box_->CmdClose).lfFaceName, "Arial");

    const int added = box_->AddLabel("later", 10, 132);
    EXPECT_EQ(box_->Labels()[static_cast<size_t>(added)].spec, arial) << "a new label takes the font of the moment";
}

TEST_F(Box, ALinkStaysRedUntilThePointerReachesTheBareForm)
{
    Move(Centre(LabelRect(5)));
    EXPECT_TRUE(Hot(5));
    EXPECT_TRUE(Cold(6));
    Move(Centre(box_->ImgApp));
    EXPECT_TRUE(Hot(5)) << "the image is another control";
    Move(Centre(LabelRect(2)));
    EXPECT_TRUE(Hot(5)) << "so is a plain label";
    Move(MAKELPARAM(150, 118));
    EXPECT_TRUE(Hot(5)) << "and the bevel";
    Move(Centre(LabelRect(6)));
    EXPECT_TRUE(Hot(5) && Hot(6));
    Move(MAKELPARAM(30, 90));
    EXPECT_TRUE(Cold(5) && Cold(6)) << "the bare form";
}

TEST_F(Box, OnlyTheLinksOpenSomething)
{
    for (int n = 1; n <= 4; ++n) Click(Centre(LabelRect(n)), Centre(LabelRect(n)));
    EXPECT_TRUE(opened_.empty());
    Click(Centre(LabelRect(5)), Centre(LabelRect(5)));
    Click(Centre(LabelRect(6)), Centre(LabelRect(6)));
    Click(Centre(LabelRect(5)), MAKELPARAM(30, 90));
    const AboutBoxTexts& t = CurrentAboutBoxTexts();
    EXPECT_EQ(opened_, (std::vector<std::string>{t.web + " 3", "mailto:" + t.mail + " 1"}))
        << "maximised web page, normal mail; a press that ends off the link opens nothing";
}

TEST_F(Box, EscAndTheCloseButtonEndTheModalShowAndFreeTheOwner)
{
    HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    for (const char* way : {"esc", "button"}) {
        TAbout box(owner, nullptr, "Tarrowind", "1.7.0");
        bool ownerDisabled = false, shown = false;
        WhileModal([&] {
            ownerDisabled = !IsWindowEnabled(owner);
            shown = IsWindowVisible(box.Handle()) != 0;
            if (std::string(way) == "esc")
                PostMessageA(box.CmdClose, WM_KEYDOWN, VK_ESCAPE, 1);
            else
                SendMessageA(box.CmdClose, BM_CLICK, 0, 0);
        });
        EXPECT_EQ(box.ShowModal(), IDCANCEL) << way;
        EXPECT_TRUE(ownerDisabled) << way;
        EXPECT_TRUE(shown) << way;
        EXPECT_TRUE(IsWindowEnabled(owner)) << way;
        EXPECT_FALSE(IsWindowVisible(box.Handle())) << way;
    }
    DestroyWindow(owner);
}

namespace {

class AboutButton : public MainWindowTest {
protected:
    AboutButton() : MainWindowTest("about") {}
    struct Seen {
        bool shown = false, ownerDisabled = false;
        std::string caption, close;
        std::vector<TAbout::Label> labels;
    };
    // Clicks the about button and looks at the box while it is up, then closes it with Esc.
    Seen ShowBox()
    {
        Seen s;
        WhileModal([&] {
            TAbout* box = ShownBox();
            if (!box) return;
            s.shown = true;
            s.ownerDisabled = !IsWindowEnabled(frm_->Handle());
            s.caption = WindowText(box->Handle());
            s.close = WindowText(box->CmdClose);
            for (const auto& l : box->Labels()) s.labels.push_back(TAbout::Label{l.text, l.left, l.top, l.tag, l.spec, l.parentFont, {}, l.size});
            PostMessageA(box->CmdClose, WM_KEYDOWN, VK_ESCAPE, 1);
        });
        SendMessageA(frm_->Handle(), WM_COMMAND, MAKEWPARAM(ID_ABOUT, 0), 0);
        return s;
    }
};

}

TEST_F(AboutButton, ShowsTheBoxWithTheLanguageTextsAndTheTranslatorLine)
{
    Start();
    const Seen s = ShowBox();
    ASSERT_TRUE(s.shown);
    EXPECT_TRUE(s.ownerDisabled) << "modal";
    EXPECT_TRUE(IsWindowEnabled(frm_->Handle()));
    EXPECT_EQ(ShownBox(), nullptr) << "freed after it closed";
    EXPECT_EQ(s.caption, LangText(TextId::AboutCaption) + " Tarrowind");
    EXPECT_EQ(s.close, AnsiFromUtf8("确定(&O)")) << "text 161";
    ASSERT_EQ(s.labels.size(), 7u);
    EXPECT_EQ(s.labels[1].text, "Tarrowind " + LangText(TextId::AboutVersionLabel) + "1.7.0");
    EXPECT_EQ(s.labels[2].text, LangText(TextId::AboutAuthorLabel) + " " + LangText(TextId::AboutAuthorName));
    EXPECT_EQ(s.labels[3].text, LangText(TextId::AboutCopyright));
    const TAbout::Label& tr = s.labels[6];
    EXPECT_EQ(tr.text, AnsiFromUtf8("翻译: -"));
    EXPECT_EQ(tr.left, 10);
    EXPECT_EQ(tr.top, 132) << "the close button's top + 4";
    EXPECT_EQ(tr.spec.color, 0x008000u);
    EXPECT_TRUE(tr.spec.underline);
    EXPECT_EQ(tr.tag, 0);
}

TEST_F(AboutButton, TheLanguageFontReachesEverythingButTheLinks)
{
    Start({"-L1033"}, "en/1033.lng");
    const Seen s = ShowBox();
    ASSERT_EQ(s.labels.size(), 7u);
    for (int i : {0, 1, 2, 3, 6}) {
        EXPECT_EQ(s.labels[static_cast<size_t>(i)].spec.face, "Arial") << "label " << i + 1;
        EXPECT_TRUE(s.labels[static_cast<size_t>(i)].spec.bold) << "label " << i + 1;
    }
    EXPECT_EQ(s.labels[0].spec.color, 0x800000u) << "clNavy of the module's font";
    EXPECT_EQ(s.labels[6].spec.color, 0x008000u) << "the translator line turns green";
    for (int i : {4, 5}) {
        EXPECT_EQ(s.labels[static_cast<size_t>(i)].spec.face, AnsiFromUtf8("宋体")) << "label " << i + 1;
        EXPECT_EQ(s.labels[static_cast<size_t>(i)].spec.size, 9) << "label " << i + 1;
        EXPECT_EQ(s.labels[static_cast<size_t>(i)].spec.color, 0xFF0000u) << "label " << i + 1;
    }
}
