// The file list of a main window made in this process: sorting by header clicks, the marks on
// the captions, select all and invert, the selection count, and the colours of the rows.
#include "support/MainWindow.h"

#include "win/base/AnsiText.h"
#include "win/language/LangUnit.h"
#include "win/mainwindow/Mainfrm.h"
#include "win/mainwindow/MainfrmIds.h"
#include "win/shell/Shell.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

using namespace quillon;

namespace {

// All three fields stay text, so a test can hand in sizes and times that do not read as numbers or
// dates, such as "-" or "n/a".
struct Line {
    std::string size; // the listing's size field
    std::string time;
    std::string path; // folder inside the setup program and name
};

// A listing line as the unpacker prints it: size in 12 columns, time in the next 18, then the path.
std::string ListingLine(const Line& l)
{
    // Right-aligned in its 12 columns: "1024" gets eight blanks in front. A size of 12 or more
    // characters is not cut and would push the time and path to the right.
    std::string size = l.size;
    if (size.size() < 12) size.insert(0, 12 - size.size(), ' ');
    // "2009.01.01 00:00" has 16 characters and fills the 18 columns with its two leading blanks,
    // so nothing is appended. An empty time becomes 18 blanks, and the path still begins at offset
    // 30.
    std::string time = "  " + l.time;
    if (time.size() < 18) time.append(18 - time.size(), ' ');
    return size + time + l.path;
}

// The tests drive the real list by messages and read the outcome back from the control, not from
// the program's data. Each test calls Start first, because list_ is null until then. After that
// Fill may be called more than once, and the sort directions live on in the window between fills.
class FileListView : public MainWindowTest {
protected:
    FileListView() : MainWindowTest("sort") {}
    void Start(const std::vector<std::string>& params = {}, const char* module = nullptr)
    {
        // The base class makes the window behind frm_, so the list handle can be fetched only
        // after this call.
        MainWindowTest::Start(params, module);
        list_ = frm_->ListView();
    }

    void Fill(const std::vector<Line>& lines)
    {
        // The lines are kept in a member, so the characters behind the views stay in place after
        // Fill returns, up to the next Fill.
        texts_.clear();
        for (const Line& l : lines) texts_.push_back(ListingLine(l));
        // Made only after the last push_back: a vector that grows moves its strings, and a view
        // taken earlier could point at the old place.
        std::vector<std::string_view> views(texts_.begin(), texts_.end());
        frm_->Files().Fill(views, AnsiLeadBytes(), ".", ColumnCaptions);
    }

    // A click on a header item, as the header reports it to the list: mouse messages sent to the
    // header were now and then lost while other tests ran on the same display.
    void ClickHeader(int column)
    {
        HWND header = ListView_GetHeader(list_);
        NMHEADERA click{};
        click.hdr.hwndFrom = header;
        // The same id goes into the structure and into WPARAM, as it would in a notification from
        // the control itself.
        click.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(header));
        click.hdr.code = HDN_ITEMCLICKA;
        click.iItem = column;
        click.iButton = 0;
        // SendMessage returns after the notification has been handled, so a test can check rows
        // and captions on its next line without pumping messages.
        SendMessageA(list_, WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
    }

    std::string Caption(int column)
    {
        // Zeroed beforehand, so a column the list does not have reads as an empty caption.
        char buf[256] = {};
        LVCOLUMNA col{};
        col.mask = LVCF_TEXT;
        col.pszText = buf;
        col.cchTextMax = sizeof buf;
        SendMessageA(list_, LVM_GETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&col));
        return buf;
    }
    std::vector<std::string> Captions()
    {
        std::vector<std::string> c;
        for (int i = 0; i < 5; ++i) c.push_back(Caption(i));
        return c;
    }
    // Column 0 is the name, 1 the size, 2 the type, 3 the time and 4 the folder; ClickHeader
    // counts them the same way.
    std::string Text(int row, int sub)
    {
        char buf[512] = {};
        ListView_GetItemText(list_, row, sub, buf, sizeof buf);
        return buf;
    }
    // The file names from the top row down.
    std::string Names()
    {
        // A blank follows each name, the last one too, which is why the expected strings end in a
        // blank.
        std::string s;
        for (int i = 0; i < ListView_GetItemCount(list_); ++i) s += Text(i, 0) + " ";
        return s;
    }
    std::string StatusPanel(int part)
    {
        // SB_GETTEXTA is given no buffer length, so the panel's text has to fit into these 512
        // bytes with its terminating zero.
        char buf[512] = {};
        SendMessageA(frm_->StatusBar(), SB_GETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(buf));
        return buf;
    }
    std::vector<int> Selected()
    {
        // These are positions on the screen from the top down, which differ from the rows' lParam
        // values once the list has been sorted.
        std::vector<int> s;
        for (int i = 0; i < ListView_GetItemCount(list_); ++i)
            if (ListView_GetItemState(list_, i, LVIS_SELECTED)) s.push_back(i);
        return s;
    }
    // A zero high word and a zero LPARAM make this look like a menu choice. It is sent and not
    // posted, so the command is done when the call returns.
    void Command(int id) { SendMessageA(frm_->Handle(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    std::vector<std::string> Plain()
    {
        // The captions in column order without a mark. They are converted because Caption reads
        // ANSI text, while the literals here are UTF-8.
        std::vector<std::string> p;
        for (const char* c : {"文件名称", "大小", "类型", "时间", "路径"}) p.push_back(AnsiFromUtf8(c));
        return p;
    }

    HWND list_ = nullptr;
    std::vector<std::string> texts_;
};

// The blank in front belongs to the mark, so a marked caption is the plain one with this string
// appended.
const std::string kUp = AnsiFromUtf8(" △");
const std::string kDown = AnsiFromUtf8(" ▽");

}

TEST_F(FileListView, MarksAreTheTrianglesOfTheAnsiCodePage)
{
    // The code page 936 bytes of U+25B3 and U+25BD.
    EXPECT_EQ(kUp, " \xA1\xF7");
    EXPECT_EQ(kDown, " \xA8\x8C");
}

TEST_F(FileListView, ColumnTwoThenZeroThenTwoAgain)
{
    Start();
    // Names, types and fill order all differ, so a click that sorts by the wrong column or does
    // not sort at all shows up in the checks below.
    Fill({{"1", "2009.01.01 00:00", "{app}\\b.txt"},
          {"2", "2009.01.01 00:00", "{app}\\a.dll"},
          {"3", "2009.01.01 00:00", "{app}\\c.bmp"}});
    const auto plain = Plain();
    // Builds all five captions with one marked, so each comparison also proves that the other four
    // have lost any earlier mark.
    auto expect = [&](int marked, const std::string& mark) {
        auto c = plain;
        c[static_cast<size_t>(marked)] += mark;
        return c;
    };
    ClickHeader(2);
    EXPECT_EQ(Captions(), expect(2, kUp)) << "first click: ascending";
    ClickHeader(0);
    EXPECT_EQ(Captions(), expect(0, kUp)) << "column 2 lost its mark";
    EXPECT_EQ(Names(), "a.dll b.txt c.bmp ");
    ClickHeader(2);
    EXPECT_EQ(Captions(), expect(2, kDown)) << "column 2 kept its own direction";
    // The type names come from the system and are not known here, so neighbours are compared by
    // lstrcmpA instead of with fixed texts. Equal neighbours pass as well.
    for (int i = 0; i + 1 < 3; ++i)
        EXPECT_GE(lstrcmpA(Text(i, 2).c_str(), Text(i + 1, 2).c_str()), 0) << "types descending at row " << i;
    ClickHeader(0);
    EXPECT_EQ(Captions(), expect(0, kDown));
    EXPECT_EQ(Names(), "c.bmp b.txt a.dll ");
}

TEST_F(FileListView, SizesSortAsWholeSixtyFourBitValues)
{
    Start();
    // The values break any 32-bit reading. 3221225472 is negative as a signed 32-bit number, the
    // low half of 4294967296 is 0, and 5368709123 cut to 32 bits is 1073741827, which would land
    // below three-gib. The "-" has to rank below 1024.
    Fill({{"3221225472", "", "{app}\\three-gib"},
          {"1024", "", "{app}\\one-kib"},
          {"-", "", "{app}\\no-size"},
          {"5368709123", "", "{app}\\five-gib"},
          {"4294967296", "", "{app}\\four-gib"}});
    ClickHeader(1);
    EXPECT_EQ(Names(), "no-size one-kib three-gib four-gib five-gib ");
    EXPECT_EQ(Caption(1), Plain()[1] + kUp);
    ClickHeader(1);
    EXPECT_EQ(Names(), "five-gib four-gib three-gib one-kib no-size ");
    EXPECT_EQ(Caption(1), Plain()[1] + kDown);
}

TEST_F(FileListView, TimesSortAsDatesAndUnreadableOnesFirst)
{
    Start();
    // Compared as text, "n/a" would come after the digits; its place at the top shows that the
    // times are read as dates. The two rows of 2009.12.20 differ only in the time of day.
    Fill({{"1", "2009.12.20 11:59", "{app}\\december"},
          {"1", "2010.02.03 04:05", "{app}\\next-year"},
          {"1", "n/a", "{app}\\unreadable"},
          {"1", "2009.01.01 00:00", "{app}\\january"},
          {"1", "2009.12.20 09:15", "{app}\\december-morning"}});
    ClickHeader(3);
    char shortDate[80] = {};
    // Fetched for the failure message only, since the user's regional settings decide how the
    // dates are read.
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, shortDate, sizeof shortDate);
    EXPECT_EQ(Names(), "unreadable january december-morning december next-year ")
        << "dates read by the short date format " << shortDate;
    ClickHeader(3);
    EXPECT_EQ(Names(), "next-year december december-morning january unreadable ");
}

TEST_F(FileListView, TimesThatDoNotReadCompareEqual)
{
    Start();
    Fill({{"1", "n/a", "{app}\\x"}, {"1", "", "{app}\\y"}, {"1", "--", "{app}\\z"}});
    // A header click would set the mode; here it is set by hand because the comparison is called
    // directly. Its third argument is the column less one, so 2 stands for the time column 3.
    frm_->Files().Sort().mode = SortMode::DateTime;
    for (LPARAM a = 0; a < 3; ++a)
        for (LPARAM b = 0; b < 3; ++b) EXPECT_EQ(frm_->CompareListItems(a, b, 2), 0) << a << " " << b;
    EXPECT_EQ(frm_->CompareListItems(0, 7, 2), 0) << "a row that is not there";
    // All three rows tie, yet the click still counts as a sort and marks the caption.
    ClickHeader(3);
    EXPECT_EQ(Caption(3), Plain()[3] + kUp);
}

TEST_F(FileListView, ClickOnAnEmptyListChangesNothing)
{
    Start();
    // Without rows the click must neither mark the caption nor use up the ascending turn.
    ClickHeader(1);
    EXPECT_EQ(Captions(), Plain());
    EXPECT_EQ(frm_->Files().Sort().descending, (std::array<bool, 5>{})) << "no direction flipped";
    // Sizes 5 and 7 are already in ascending order, so a direction flipped by the earlier click
    // would show here as "a b ".
    Fill({{"5", "", "{app}\\b"}, {"7", "", "{app}\\a"}});
    ClickHeader(1);
    EXPECT_EQ(Names(), "b a ") << "the first sort with rows is ascending";
}

TEST_F(FileListView, ANewListingKeepsTheDirections)
{
    Start();
    Fill({{"5", "", "{app}\\b"}, {"7", "", "{app}\\a"}});
    // Columns 4 and 0 have both had their ascending sort. The second Fill must put the rows in
    // listing order without forgetting that, so the next click on column 0 runs descending.
    ClickHeader(4);
    ClickHeader(0);
    Fill({{"5", "", "{app}\\b"}, {"7", "", "{app}\\a"}, {"6", "", "{app}\\c"}});
    EXPECT_EQ(Names(), "b a c ") << "refilled rows stay unsorted";
    ClickHeader(0);
    EXPECT_EQ(Names(), "c b a ") << "column 0's second sort runs descending";
}

namespace {

// A list view sort passes a single LPARAM on to its callback, so the window and the parameter
// travel together behind one pointer. The object can live on the stack, as the sort is over when
// ListView_SortItems returns.
struct ExactSort {
    TFrmMain* frm;
    int parameter;
};

// The list hands over the lParam of the two items, not their positions, and CompareListItems takes
// just these values.
int CALLBACK CompareExactly(LPARAM a, LPARAM b, LPARAM context)
{
    const auto* s = reinterpret_cast<const ExactSort*>(context);
    return s->frm->CompareListItems(a, b, s->parameter);
}

// Brings the rows back to the order of their lParam values, the common start for both sorts being
// compared.
int CALLBACK ByRowIndex(LPARAM a, LPARAM b, LPARAM) { return a < b ? -1 : a > b ? 1 : 0; }

}

// The click need not use the plain comparison, but it has to give the same order. The expected
// order is therefore made by sorting with CompareListItems itself, and both sorts start from the
// same arrangement so that equal rows must also end up in the same places.
TEST_F(FileListView, EachColumnSortsInTheOrderOfTheComparisonTiesIncluded)
{
    Start();
    std::vector<Line> lines;
    const char* names[] = {"b.txt", "a.txt", "B.txt", "A.txt", "ab.dll", "aB.dll", "Ab.dll", "a-b.dat", "-ab.dat",
                           "co-op.ini", "coop.ini", "Coop.ini", "a_b.txt", "a.b.txt", "a b.txt", "file10.txt",
                           "file2.txt", "File1.txt", "文件.txt", "中文.dll", "数据3.exe", "说明0.txt", "誠信6.dll",
                           "Ａ.txt", "b.txt", "文件.txt", "noext", "", "[x].bmp", "'q'.bmp"};
    const char* times[] = {"2009.12.20 11:59", "2009.12.20 09:15", "n/a", "", "2010.02.03 04:05", "2009.12.20 11:59"};
    const char* sizes[] = {"3221225472", "1024", "-", "1024", "0", "5368709123", "17"};
    const char* folders[] = {"{app}\\", "{app}\\Bin\\", "{app}\\bin\\", "{tmp}\\", "", "{app}\\语言\\"};
    // The shorter arrays repeat along the 30 names, which yields ties in each column. Rows 0 and
    // 24 are both "b.txt" with the same time and folder, but take sizes 0 and 3, that is
    // 3221225472 and 1024.
    for (std::size_t i = 0; i < std::size(names); ++i)
        lines.push_back({sizes[i % std::size(sizes)], times[i % std::size(times)],
                         AnsiFromUtf8(std::string(folders[i % std::size(folders)]) + names[i])});
    Fill(lines);
    auto order = [&] {
        std::vector<LPARAM> params;
        for (int i = 0; i < ListView_GetItemCount(list_); ++i) {
            LVITEMA item{};
            item.mask = LVIF_PARAM;
            item.iItem = i;
            ListView_GetItem(list_, &item);
            params.push_back(item.lParam);
        }
        return params;
    };
    // Two rounds for each column, because the first click sorts ascending and the second
    // descending.
    for (int column = 0; column < 5; ++column) {
        for (int round = 0; round < 2; ++round) {
            // Read before the click: the flag holds the direction of the coming sort, and the
            // click flips it afterwards.
            const bool descending = frm_->Files().Sort().descending[static_cast<std::size_t>(column)];
            // What the list's own sort makes of the comparison itself, from the same start.
            ListView_SortItems(list_, ByRowIndex, 0);
            frm_->Files().Sort().mode = SortModeOf(column);
            // The same shift by one as elsewhere: column 0 is passed as -1 and column 4 as 3.
            ExactSort exact{frm_.get(), column - 1};
            ListView_SortItems(list_, CompareExactly, reinterpret_cast<LPARAM>(&exact));
            const std::vector<LPARAM> expected = order();
            // Without this the click would start from rows already sorted, and ties could keep
            // their places by luck.
            ListView_SortItems(list_, ByRowIndex, 0);
            ClickHeader(column);
            EXPECT_EQ(order(), expected) << "column " << column << (descending ? " descending" : " ascending");
        }
    }
}

TEST_F(FileListView, CloseViewLeavesThePlainCaptions)
{
    Start();
    Fill({{"5", "", "{app}\\b"}, {"7", "", "{app}\\a"}});
    ClickHeader(4);
    Command(ID_CLOSE);
    EXPECT_EQ(Captions(), Plain());
}

TEST_F(FileListView, SelectAllInvertAndTheCountInTheStatusBar)
{
    Start();
    // With no rows the command must still move the focus, but the count panel stays blank instead
    // of showing a zero.
    Command(ID_SELECTALL);
    EXPECT_EQ(GetFocus(), list_) << "select all on an empty list only sets the focus";
    EXPECT_EQ(StatusPanel(1), "");

    Fill({{"1", "", "{app}\\r1"}, {"2", "", "{app}\\r2"}, {"3", "", "{app}\\r3"}, {"4", "", "{app}\\r4"}});
    // Moves the focus away from the list, so that finding it there afterwards is the work of the
    // command.
    SetFocus(frm_->CBParamList());
    Command(ID_SELECTALL);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(GetFocus(), list_);
    EXPECT_EQ(StatusPanel(1), LangText(TextId::SelectedItems) + "4");

    // Index -1 addresses all items at once. Selecting rows 0 and 2 after that leaves 1 and 3 for
    // the inversion.
    ListView_SetItemState(list_, -1, 0, LVIS_SELECTED);
    ListView_SetItemState(list_, 0, LVIS_SELECTED, LVIS_SELECTED);
    ListView_SetItemState(list_, 2, LVIS_SELECTED, LVIS_SELECTED);
    SetFocus(frm_->CBParamList());
    Command(ID_UNSELECT);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 3})) << "rows 1 and 3 of 4 inverted";
    EXPECT_NE(GetFocus(), list_) << "invert leaves the focus";
    EXPECT_EQ(StatusPanel(1), LangText(TextId::SelectedItems) + "2");

    // No command is sent this time. The panel has to follow the change of item state by itself,
    // from the two rows left by the inversion to three.
    ListView_SetItemState(list_, 0, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(StatusPanel(1), AnsiFromUtf8("选定项目: 3"));
}

namespace {

// The notifications the list sends around the painting of one row with five cells.
struct DrawResult {
    LRESULT prepaint, item;
    COLORREF itemBack;
    LRESULT sub[5];
    COLORREF text[5], back[5];
};

}

TEST_F(FileListView, RowsOnLightGreyAndSubItemsInTheWindowTextColour)
{
    Start({"-L1033"}, "en/1033.lng");
    Fill({{"1", "", "{app}\\r1"}});
    // Plays the list's part in custom drawing. The reply matters as much as the colours, because
    // it decides whether the list would send the next, finer stage at all.
    auto send = [&](NMLVCUSTOMDRAW& cd) {
        cd.nmcd.hdr.hwndFrom = list_;
        cd.nmcd.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(list_));
        cd.nmcd.hdr.code = NM_CUSTOMDRAW;
        return SendMessageA(frm_->Handle(), WM_NOTIFY, cd.nmcd.hdr.idFrom, reinterpret_cast<LPARAM>(&cd));
    };
    // Colours the window would hardly choose itself, so a value that is still there afterwards was
    // not written by the handler.
    const COLORREF listColour = RGB(1, 2, 3), unset = RGB(9, 9, 9);
    NMLVCUSTOMDRAW cd{};
    cd.nmcd.dwDrawStage = CDDS_PREPAINT;
    EXPECT_EQ(send(cd), CDRF_NOTIFYITEMDRAW);
    cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    cd.clrText = listColour;
    cd.clrTextBk = unset;
    // Only this bit is tested, as the reply may carry other flags. Without the bit no cell would
    // get a notification of its own.
    EXPECT_EQ(send(cd) & CDRF_NOTIFYSUBITEMDRAW, CDRF_NOTIFYSUBITEMDRAW);
    EXPECT_EQ(cd.clrTextBk, RGB(0xF7, 0xF7, 0xF7));
    for (int sub = 0; sub < 5; ++sub) {
        cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
        cd.iSubItem = sub;
        // Set anew for each cell, so the check judges what this call wrote and not the colour left
        // by the cell before. In a COLORREF blue is the high byte, which makes 0x800000 navy.
        cd.clrText = listColour;
        send(cd);
        EXPECT_EQ(cd.clrTextBk, RGB(0xF7, 0xF7, 0xF7)) << "cell " << sub;
        if (sub == 0)
            EXPECT_EQ(cd.clrText, static_cast<COLORREF>(0x800000)) << "the first cell keeps the list's colour: the font's navy";
        else
            EXPECT_EQ(cd.clrText, GetSysColor(COLOR_WINDOWTEXT)) << "cell " << sub;
    }
}

TEST_F(FileListView, SelectedRowsInTheSelectionColoursWithOrWithoutFocus)
{
    Start();
    Fill({{"1", "", "{app}\\r1"}, {"2", "", "{app}\\r2"}});
    ListView_SetItemState(list_, 1, LVIS_SELECTED, LVIS_SELECTED);
    const COLORREF unset = RGB(9, 9, 9);
    // Both stages are tried, since the row's colours have to be right for the row as a whole and
    // for a single cell.
    for (DWORD stage : {DWORD(CDDS_ITEMPREPAINT), DWORD(CDDS_ITEMPREPAINT | CDDS_SUBITEM)}) {
        for (int row = 0; row < 2; ++row) {
            // The uItemState field stays 0, so the handler gets no hint of the selection here and
            // has to find it out from the row number in dwItemSpec.
            NMLVCUSTOMDRAW cd{};
            cd.nmcd.hdr.hwndFrom = list_;
            cd.nmcd.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(list_));
            cd.nmcd.hdr.code = NM_CUSTOMDRAW;
            cd.nmcd.dwDrawStage = stage;
            cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
            cd.iSubItem = 1;
            cd.clrText = unset;
            cd.clrTextBk = unset;
            SendMessageA(frm_->Handle(), WM_NOTIFY, cd.nmcd.hdr.idFrom, reinterpret_cast<LPARAM>(&cd));
            if (row == 1) {
                EXPECT_EQ(cd.clrTextBk, GetSysColor(COLOR_HIGHLIGHT)) << "selected row, stage " << stage;
                EXPECT_EQ(cd.clrText, GetSysColor(COLOR_HIGHLIGHTTEXT)) << "selected row, stage " << stage;
            } else {
                EXPECT_EQ(cd.clrTextBk, RGB(0xF7, 0xF7, 0xF7)) << "unselected row, stage " << stage;
            }
        }
    }
}

TEST_F(FileListView, PaintedRowsHaveTheLightGreyBackground)
{
    Start();
    Fill({{"1", "2009.01.01 00:00", "{app}\\r1"}, {"2", "2009.01.01 00:00", "{app}\\r2"}});
    RECT client, row{};
    GetClientRect(list_, &client);
    // LVM_GETITEMRECT reads the wanted kind of rectangle from the left field and then overwrites
    // the whole structure with the result.
    row.left = LVIR_BOUNDS;
    ASSERT_TRUE(SendMessageA(list_, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row)));
    HDC screen = GetDC(list_);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the window's DC: a fresh memory DC holds a monochrome bitmap, and one compatible
    // with it would have no colours.
    HBITMAP bmp = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = SelectObject(dc, bmp);
    SendMessageA(list_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    // Inside the size cell left of its right-aligned text, and below the last row.
    const COLORREF cell = GetPixel(dc, 120 + 5, (row.top + row.bottom) / 2);
    // The point must lie inside the bitmap, because GetPixel gives CLR_INVALID outside it. So the
    // list has to be more than 30 pixels taller than its two rows.
    const COLORREF below = GetPixel(dc, 60, row.bottom + 30);
    // The old bitmap goes back first, since a bitmap that is still selected into a DC must not be
    // deleted. Both pixels have been read by then.
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    ReleaseDC(list_, screen);
    EXPECT_EQ(cell, RGB(0xF7, 0xF7, 0xF7));
    EXPECT_EQ(below, GetSysColor(COLOR_WINDOW));
}
