/*
 * Checks which language module is loaded for a given folder, command line and default language,
 * and how texts the module lacks come from the program's own table. It also follows a font
 * description from its text to a real font, and reads a live message box from a second thread.
 * Most tests fill a temporary program folder with fixture modules, start the language unit on it
 * and read texts back. The loaded module is state shared by the whole process, so each start is
 * ended before the next, by the test itself or by the fixture's TearDown.
 */
#include "core/FontText.h"
#include "win/base/AnsiText.h"
#include "win/language/Font.h"
#include "win/language/LangUnit.h"
#include "support/Dialogs.h"
#include "support/LangFixtures.h"

#include <gtest/gtest.h>

#include <thread>

using namespace quillon;
using langfix::TempProgramFolder;

namespace {

// The English fixture module's text for the Open button; reading it back proves that this module
// is in use.
const char* const kEnglishOpen = "Open";

// The same button's text from the program's own table, converted because LangText returns text in
// the ANSI code page.
std::string BuiltInOpen() { return AnsiFromUtf8("打开"); }

// Every test leaves the unit as it found it: no module loaded.
class LangUnitTest : public ::testing::Test {
protected:
    // Also runs after tests that have already ended the unit themselves, so ending it twice must
    // be harmless.
    void TearDown() override { LanguageEnd(); }
};

// A file placed in Languages: a fixture module, or (fixture null) bytes that are no library.
struct Placed {
    const char* fixture;
    const char* file;
};

// The chosen identifier and the source of the texts are checked separately, because an identifier
// can be kept although no module was loaded for it.
struct StartCase {
    const char* name;
    std::vector<Placed> files;
    std::vector<std::string> params;
    // Handed to the start-up in place of the machine's setting, so the outcome does not depend on
    // where the test runs.
    int userDefault;
    int expectedId;
    bool english;
};

// The rules behind the table: the requested language's own file comes first, then 1033.lng, and if
// neither loads the requested identifier stays with the built-in texts. Default 1041 with only
// 1033.lng present thus gives 1033, and with no files 1041. Language 2052 is built in and does not
// fall back to 1033, though a 2052.lng that loads takes precedence.
TEST_F(LangUnitTest, StartupChoosesTheLanguage)
{
    const Placed en1033{"en/1033.lng", "1033.lng"};
    // Among several switches the last one counts, so "-L1033" followed by "-Lx" gives the default.
    // A dollar sign marks hexadecimal: $409 is 4 * 256 + 9 = 1033.
    const StartCase cases[] = {
        {"no folder, default 2052", {}, {}, 2052, 2052, false},
        {"no folder, default 1033", {}, {}, 1033, 1033, false},
        {"no module for the default 1041", {}, {}, 1041, 1041, false},
        {"1033 module, default 1041", {en1033}, {}, 1041, 1033, true},
        {"1033 module, default 2052 is built in", {en1033}, {}, 2052, 2052, false},
        {"2052.lng replaces the built-in table", {{"en/1033.lng", "2052.lng"}}, {}, 2052, 2052, true},
        {"-L2052 without 2052.lng", {en1033}, {"-L2052"}, 1033, 2052, false},
        {"-l1033 like -L1033", {en1033}, {"-l1033"}, 2052, 1033, true},
        {"/L1033 is no switch", {en1033}, {"/L1033"}, 2052, 2052, false},
        {"-L-123 absent tries 1033", {en1033}, {"-L-123"}, 2052, 1033, true},
        {"-L-123 present", {{"en/1033.lng", "-123.lng"}}, {"-L-123"}, 2052, -123, true},
        {"-L$409 is 1033", {en1033}, {"-L$409"}, 2052, 1033, true},
        {"-L01033 is 1033", {en1033}, {"-L01033"}, 2052, 1033, true},
        {"-L12345 gives the default", {en1033}, {"-L12345"}, 2052, 2052, false},
        {"-Lx last gives the default", {en1033}, {"-L1033", "-Lx"}, 2052, 2052, false},
        {"setup path before the switch", {en1033}, {"C:\\setup.exe", "-L1033"}, 2052, 1033, true},
        {"requested not a library, 1033 loads", {{nullptr, "1041.lng"}, en1033}, {}, 1041, 1033, true},
        {"1033 not a library either", {{nullptr, "1041.lng"}, {nullptr, "1033.lng"}}, {}, 1041, 1041,
         false},
        {"2052.lng not a library", {{nullptr, "2052.lng"}}, {}, 2052, 2052, false},
    };
    for (const StartCase& c : cases) {
        TempProgramFolder dir("start");
        for (const Placed& p : c.files) {
            // Without a fixture the file exists but cannot be loaded, which is a different case
            // from a file that is absent.
            if (p.fixture)
                dir.AddModule(p.fixture, p.file);
            else
                dir.AddFile(p.file, "This is a text file, not a library.\r\n");
        }
        LanguageStartupAt(dir.path(), c.params, c.userDefault);
        EXPECT_EQ(CurrentLangId(), c.expectedId) << c.name;
        EXPECT_EQ(LangText(TextId::OpenButton), c.english ? kEnglishOpen : BuiltInOpen()) << c.name;
        // The English fixture has no such text, so it is Chinese in every row, even while the
        // module is loaded.
        EXPECT_EQ(LangText(TextId::Error), AnsiFromUtf8("错误")) << c.name << ": text the module lacks";
        // Unloads the module while its folder still exists; Windows does not delete a library file
        // that is in use.
        LanguageEnd();
    }
}

// The steps build on each other: every load starts from the module that the one before it left
// behind, so their order matters.
TEST_F(LangUnitTest, LoadLanguageSetsTheIdentifierEvenWhenItFails)
{
    TempProgramFolder dir("load");
    dir.AddModule("en/1033.lng", "1033.lng");
    // Begins with the signature of an executable and then ends, so the file is found but loading
    // it fails.
    dir.AddFile("1041.lng", "MZ but nothing more");

    EXPECT_TRUE(LoadLanguageAt(dir.path(), 1033));
    EXPECT_EQ(CurrentLangId(), 1033);
    EXPECT_EQ(LangText(TextId::OpenButton), kEnglishOpen);

    // No file: the module in use stays.
    EXPECT_FALSE(LoadLanguageAt(dir.path(), 1055));
    EXPECT_EQ(CurrentLangId(), 1055);
    EXPECT_EQ(LangText(TextId::OpenButton), kEnglishOpen);

    // A file that will not load leaves no module: texts come from the program itself.
    EXPECT_FALSE(LoadLanguageAt(dir.path(), 1041));
    EXPECT_EQ(CurrentLangId(), 1041);
    EXPECT_EQ(LangText(TextId::OpenButton), BuiltInOpen());

    // Succeeds without a 2052.lng, because that language is built in.
    EXPECT_TRUE(LoadLanguageAt(dir.path(), 2052));
    EXPECT_EQ(CurrentLangId(), 2052);
    EXPECT_EQ(LangText(TextId::OpenButton), BuiltInOpen());
}

TEST_F(LangUnitTest, MissingAndEmptyTextsFallBackOneByOne)
{
    TempProgramFolder dir("lookup");
    // The file name selects the language, so any fixture can stand in for 1041. This one has the
    // unpacker text but lacks the others asked for below.
    dir.AddModule("only150.lng", "1041.lng");
    LanguageStartupAt(dir.path(), {}, 1041);
    ASSERT_EQ(CurrentLangId(), 1041);
    EXPECT_EQ(LangText(TextId::UnpackerMissing),
              "Open error: innounp.exe was not found; put innounp.exe into this program's folder.");
    EXPECT_EQ(LangText(TextId::OpenButton), BuiltInOpen());
    EXPECT_EQ(LangText(TextId::WindowFont), AnsiFromUtf8("宋体,9,,0,clWindowText,GB2312_CHARSET"));
    EXPECT_EQ(LangText(TextId::MissingFile), AnsiFromUtf8("; 无法找到一个必要的文件:"));
    EXPECT_EQ(LangText(static_cast<TextId>(99)), "") << "a text that neither has";
    // The second half needs another module under the same identifier, so the first is unloaded
    // before the new start.
    LanguageEnd();

    TempProgramFolder dir2("lookup");
    dir2.AddModule("emptytexts.lng", "1041.lng");
    LanguageStartupAt(dir2.path(), {}, 1041);
    EXPECT_EQ(LangText(TextId::OpenButton), BuiltInOpen()) << "an empty text counts as missing";
    EXPECT_EQ(LangText(TextId::CloseButton), "Close");
}

TEST_F(LangUnitTest, IdentifiersFrom65536GiveEmptyText)
{
    TempProgramFolder dir("ids");
    LanguageStartupAt(dir.path(), {}, 2052);
    // If this text were missing, the next check would pass even with the wrap-round it is meant to
    // catch.
    ASSERT_NE(LangText(TextId::UnpackerMissing), "");
    // 65536 + 150 is 65686, whose low 16 bits are 150, and Windows resource identifiers have only
    // 16 bits.
    EXPECT_EQ(LangText(static_cast<TextId>(65536 + 150)), "") << "must not wrap round to text 150";
    EXPECT_EQ(LangText(static_cast<TextId>(70000)), "");
    EXPECT_EQ(LangText(static_cast<TextId>(65535)), "");
}

TEST_F(LangUnitTest, LongTextIsCutTo4096Bytes)
{
    TempProgramFolder dir("long");
    dir.AddModule("long.lng", "1041.lng");
    LanguageStartupAt(dir.path(), {}, 1041);
    // Ten digits at a time overshoot to 4100 bytes, and the resize drops the last four, so the
    // expected text ends in "012345".
    std::string expected;
    while (expected.size() < 4096) expected += "0123456789";
    expected.resize(4096);
    EXPECT_EQ(LangText(TextId::Reading), expected);
}

// The folder holds no modules, so every text comes from the program's table. The rows keep the
// details that are easily lost: trailing spaces, full-width colons, ampersands and the bars in
// file filters.
TEST_F(LangUnitTest, BuiltInTextsAreInTheAnsiCodePage)
{
    struct Row {
        TextId id;
        const char* utf8;
    };
    const Row rows[] = {
        {TextId::BaseFont, "MS Sans Serif,8,,0,clWindowText,DEFAULT_CHARSET"},
        {TextId::AboutVersionLabel, "版本: "},
        {TextId::OpenItem, "打开(&O)"},
        {TextId::Error, "错误"},
        {TextId::ExtraParameters, "附加参数："},
        {TextId::LogFileFilter, "日志文件 (*.log)|*.log|文本文档 (*.txt)|*.txt|所有文件 (*.*)|*.*"},
        {TextId::OpenDialogTitle, "选择 Inno Setup 安装程序"},
        {TextId::OpenDialogFilter, "Inno Setup EXE 文件 (*.exe)|*.exe|所有文件 (*.*)|*.*"},
        {TextId::UnpackerMissing, "打开错误，没找到innounp.exe文件，请把innounp.exe放置于本程序目录下。"},
        {TextId::DestinationLabel, "目标路径(如果不存在将被创建)："},
        {TextId::WrongPassword2, "密码错误"},
        {TextId::TranslatorLabel, "翻译: "},
    };
    TempProgramFolder dir("builtin");
    LanguageStartupAt(dir.path(), {}, 2052);
    for (const Row& r : rows) EXPECT_EQ(LangText(r.id), AnsiFromUtf8(r.utf8)) << "text " << static_cast<unsigned>(r.id);
    // These are only required to exist; their wording is not fixed here.
    for (TextId id : {TextId::AboutCopyright, TextId::AboutAuthorName, TextId::TranslatorName})
        EXPECT_NE(LangText(id), "") << "text " << static_cast<unsigned>(id);
}

struct FontCase {
    const char* name;
    const char* fixture; // as 1041.lng; null for the built-in table
    FontSpec expected;
};

// Leaves italic and strikeOut at their defaults, so the tests check those two on their own.
FontSpec Expect(std::string face, int size, bool bold, bool underline, int pitch, std::uint32_t color,
                int charset)
{
    FontSpec f;
    f.face = std::move(face);
    f.size = size;
    f.bold = bold;
    f.underline = underline;
    f.pitch = pitch;
    f.color = color;
    f.charset = charset;
    return f;
}

// Text 101 is laid over the base font of text 100, and fields it leaves out keep the base's
// values. In the Tahoma case only the face is given, so size 8, the window text colour and
// character set 1 come from the built-in "MS Sans Serif,8,,0,clWindowText,DEFAULT_CHARSET".
std::vector<FontCase> FontCases()
{
    return {
        {"built-in", nullptr, Expect(AnsiFromUtf8("宋体"), 9, false, false, 0, 0xFF000008, 134)},
        {"English module", "en/1033.lng", Expect("Arial", 12, true, false, 0, 0x800000, 0)},
        {"face only over the module's text 100", "fonts.lng",
         Expect("Courier New", 11, false, true, 2, 0x0000FF, 204)},
        {"face only over the built-in text 100", "faceonly.lng",
         Expect("Tahoma", 8, false, false, 0, 0xFF000008, 1)},
        {"empty text 101 falls back", "emptytexts.lng",
         Expect(AnsiFromUtf8("宋体"), 9, false, false, 0, 0xFF000008, 134)},
    };
}

// The module has to be in the folder as 1041.lng before this call. Without a fixture the default
// 2052 selects the built-in table.
void StartWith(const TempProgramFolder& dir, const char* fixture)
{
    LanguageStartupAt(dir.path(), {}, fixture ? 1041 : 2052);
}

TEST_F(LangUnitTest, ApplyLanguageFontMakesTheWindowFont)
{
    for (const FontCase& c : FontCases()) {
        TempProgramFolder dir("font");
        if (c.fixture) dir.AddModule(c.fixture, "1041.lng");
        StartWith(dir, c.fixture);
        // The target's own values never survive: it takes the base font first.
        FontSpec f = Expect("Wingdings", 30, true, true, 1, 0x123456, 2);
        // Expect does not set these two, so they are switched on here to show that applying the
        // font clears them.
        f.italic = f.strikeOut = true;
        ApplyLanguageFont(f, TextId::WindowFont);
        EXPECT_EQ(f.face, c.expected.face) << c.name;
        EXPECT_EQ(f.size, c.expected.size) << c.name;
        EXPECT_EQ(f.bold, c.expected.bold) << c.name;
        EXPECT_FALSE(f.italic) << c.name;
        EXPECT_EQ(f.underline, c.expected.underline) << c.name;
        EXPECT_FALSE(f.strikeOut) << c.name;
        EXPECT_EQ(f.pitch, c.expected.pitch) << c.name;
        EXPECT_EQ(f.color, c.expected.color) << c.name;
        EXPECT_EQ(f.charset, c.expected.charset) << c.name;
        LanguageEnd();
    }
}

TEST_F(LangUnitTest, RealFontMatchesTheDescription)
{
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    // The expected heights are worked out from the screen's own resolution, so the test also holds
    // on scaled displays.
    const int ppi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);

    for (const FontCase& c : FontCases()) {
        TempProgramFolder dir("hfont");
        if (c.fixture) dir.AddModule(c.fixture, "1041.lng");
        StartWith(dir, c.fixture);
        FontSpec f;
        ApplyLanguageFont(f, TextId::WindowFont);
        Font font = MakeFont(f);
        ASSERT_TRUE(font) << c.name;
        LOGFONTA lf{};
        // GetObject returns the description the font was made from, not the face finally used for
        // drawing, so the named faces need not be installed.
        ASSERT_EQ(GetObjectA(font.get(), sizeof lf, &lf), static_cast<int>(sizeof lf)) << c.name;
        EXPECT_EQ(std::string(lf.lfFaceName), c.expected.face) << c.name;
        // A negative height asks for the character height without internal leading; 12 points at
        // 96 pixels per inch give -16.
        EXPECT_EQ(lf.lfHeight, -MulDiv(c.expected.size, ppi, 72)) << c.name;
        EXPECT_EQ(lf.lfWeight, c.expected.bold ? FW_BOLD : FW_NORMAL) << c.name;
        EXPECT_EQ(lf.lfItalic, 0) << c.name;
        EXPECT_EQ(lf.lfUnderline, c.expected.underline ? 1 : 0) << c.name;
        EXPECT_EQ(lf.lfStrikeOut, 0) << c.name;
        EXPECT_EQ(lf.lfCharSet, c.expected.charset) << c.name;
        const int pitch = c.expected.pitch == 2 ? FIXED_PITCH : c.expected.pitch == 1 ? VARIABLE_PITCH
                                                                                      : DEFAULT_PITCH;
        // The pitch is in the low two bits; the bits above them hold the font family.
        EXPECT_EQ(lf.lfPitchAndFamily & 3, pitch) << c.name;
        LanguageEnd();
    }
}

TEST(LangFont, HeightStyleAndFaceLimit)
{
    FontSpec f;
    f.size = 9;
    f.italic = f.strikeOut = true;
    f.pitch = 1;
    // 9 * 96 / 72 = 12, and at 120 pixels per inch 9 * 120 / 72 = 15.
    EXPECT_EQ(FontSpecToLogFont(f, 96).lfHeight, -12);
    EXPECT_EQ(FontSpecToLogFont(f, 120).lfHeight, -15);
    LOGFONTA lf = FontSpecToLogFont(f, 96);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfStrikeOut, 1);
    EXPECT_EQ(lf.lfPitchAndFamily & 3, VARIABLE_PITCH);

    f.face = std::string(40, 'A');
    // The field has LF_FACESIZE bytes, 32 in all, and the last is needed for the terminating null.
    EXPECT_EQ(std::string(FontSpecToLogFont(f, 96).lfFaceName), std::string(LF_FACESIZE - 1, 'A'));
    // Sixteen double-byte characters: the record keeps fifteen, never half of one.
    std::string wide;
    for (int i = 0; i < 16; ++i) wide += AnsiFromUtf8("宋");
    f.face = wide;
    // Of the 31 usable bytes the sixteenth character would get only one, so the name ends after
    // 30. This needs an ANSI code page that stores the character in two bytes, such as 936.
    EXPECT_EQ(std::string(FontSpecToLogFont(f, 96).lfFaceName), wide.substr(0, 30));
}

TEST(LangFont, ColourForPainting)
{
    struct Row {
        const char* name;
        std::uint32_t color;
        COLORREF expected;
    };
    // Plain values have blue in the high byte and red in the low one, as COLORREF does. A top byte
    // of FF means a system colour with its index below: 0F is 15, the button face. The clDefault
    // value is painted in the window text colour.
    const Row rows[] = {
        {"clNavy", 0x800000, RGB(0, 0, 0x80)},
        {"clRed", 0x0000FF, RGB(0xFF, 0, 0)},
        {"clWindowText", 0xFF000008, GetSysColor(COLOR_WINDOWTEXT)},
        {"clBtnFace", 0xFF00000F, GetSysColor(COLOR_BTNFACE)},
        {"clHighlight", 0xFF00000D, GetSysColor(COLOR_HIGHLIGHT)},
        {"clDefault", 0x20000000, GetSysColor(COLOR_WINDOWTEXT)},
    };
    for (const Row& r : rows) {
        FontSpec f;
        f.color = r.color;
        EXPECT_EQ(FontColor(f), r.expected) << r.name;
    }
}

// What a message box showed, read from another thread, which then closes it.
struct BoxSeen {
    bool found = false;
    std::string caption;
    std::string text;
    HWND owner = nullptr;
    bool cancelShown = false;
    bool iconShown = false;
};

// Called for each child of the box. It returns TRUE in all cases, since FALSE would end the
// enumeration before the icon and the text had both been seen.
BOOL CALLBACK ReadStatic(HWND w, LPARAM lp)
{
    BoxSeen& seen = *reinterpret_cast<BoxSeen*>(lp);
    char cls[32] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (lstrcmpiA(cls, "Static") != 0 || !IsWindowVisible(w)) return TRUE;
    // Icon and message are both Static controls, and only the style type tells them apart.
    if ((GetWindowLongA(w, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        if (SendMessageA(w, STM_GETICON, 0, 0)) seen.iconShown = true;
    } else {
        char text[256] = {};
        GetWindowTextA(w, text, sizeof text);
        // Empty controls are passed over so that they cannot wipe out a message already read.
        if (text[0]) seen.text = text;
    }
    return TRUE;
}

// ShowMessageText blocks until the box is answered, so the thread that reads and closes the box is
// started first. The button to press is passed as answer, and result receives what the call
// returned.
BoxSeen ShowAndClose(const std::string& text, unsigned flags, int answer, int& result)
{
    BoxSeen seen;
    const DWORD uiThread = GetCurrentThreadId();
    std::thread closer([&] {
        // Looks every 10 ms, for about ten seconds in all.
        for (int i = 0; i < 1000 && !seen.found; ++i) {
            const std::vector<HWND> boxes = dialogs::OfThread(uiThread);
            // Takes the first dialog listed for the thread, so no other dialog may be open there.
            HWND box = boxes.empty() ? nullptr : boxes.front();
            if (!box) {
                Sleep(10);
                continue;
            }
            char caption[256] = {};
            GetWindowTextA(box, caption, sizeof caption);
            seen.caption = caption;
            seen.owner = GetWindow(box, GW_OWNER);
            // A box without a Cancel button gives a null handle, which counts as not visible.
            seen.cancelShown = IsWindowVisible(GetDlgItem(box, IDCANCEL)) != FALSE;
            EnumChildWindows(box, ReadStatic, reinterpret_cast<LPARAM>(&seen));
            seen.found = true;
            // Has the same effect as pressing the button with that identifier. It comes last
            // because the box and its controls are gone afterwards.
            SendMessageA(box, WM_COMMAND, static_cast<WPARAM>(answer), 0);
        }
    });
    result = ShowMessageText(text, flags);
    // The thread writes to seen by reference, so it must have finished before seen is returned.
    closer.join();
    return seen;
}

// A visible window of this thread, so that the box has an active window to belong to.
struct OwnerWindow {
    OwnerWindow()
        : w(CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                            nullptr, GetModuleHandleA(nullptr), nullptr))
    {
        ShowWindow(w, SW_SHOWNOACTIVATE);
        // The window was shown without activation, so it is made active explicitly.
        SetActiveWindow(w);
    }
    ~OwnerWindow() { DestroyWindow(w); }
    // A copy would destroy the same window a second time.
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;
    HWND w;
};

TEST_F(LangUnitTest, MessageBoxHasCaption138AndTheGivenFlags)
{
    TempProgramFolder dir("box");
    dir.AddModule("en/1033.lng", "1033.lng");
    LanguageStartupAt(dir.path(), {"-L1033"}, 2052);
    OwnerWindow owner;
    // The box is compared with the window that is really active, not simply with the one just
    // created.
    const HWND active = GetActiveWindow();

    int result = 0;
    const std::string text = AnsiFromUtf8("无法创建进程。");
    BoxSeen seen = ShowAndClose(text, MB_ICONERROR, IDOK, result);
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.caption, AnsiFromUtf8("错误")) << "the English module has no text 138";
    EXPECT_EQ(seen.text, text);
    EXPECT_EQ(seen.owner, active);
    EXPECT_TRUE(seen.iconShown);
    EXPECT_FALSE(seen.cancelShown);
    EXPECT_EQ(result, IDOK);

    // The second box swaps the flags: no icon, but a Cancel button, whose answer must come back as
    // the result.
    seen = ShowAndClose("second", MB_OKCANCEL, IDCANCEL, result);
    ASSERT_TRUE(seen.found);
    EXPECT_FALSE(seen.iconShown);
    EXPECT_TRUE(seen.cancelShown);
    EXPECT_EQ(result, IDCANCEL);
}

}
