// The file list's bulk commands at 100,000 rows (or the count given as the first argument) in
// the main window, each against the bare list view operation on a plain list of the same rows in
// a plain window, measured in one run: select all against one LVM_SETITEMSTATE for every row,
// invert (of a selection of every third row) against a loop of LVM_SETITEMSTATE calls, both
// with redraw off, and the sort of each column against an LVM_SORTITEMS that compares
// precomputed integers. Prints the ratios with their goals. Run under Wine with a display.
#include "QuillonBench.h"
#include "core/Listing.h"
#include "win/language/LangUnit.h"
#include "win/list/FileRows.h"
#include "win/mainwindow/Mainfrm.h"
#include "win/shell/Shell.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

using namespace quillon;

namespace {

using quillonbench::Now;

// Names in mixed case with Chinese and punctuation, a few types and folders, times in two forms.
std::string makeListing(int files)
{
    const char* folders[] = {"{app}\\", "{app}\\Bin\\", "{app}\\\xD6\xD0\xCE\xC4\\", "{tmp}\\", "{sys}\\", "{app}\\bin\\"};
    const char* exts[] = {"txt", "dll", "dat", "ico", "exe", "ini", "chm", "bmp", "xml", "lnk"};
    const char* stems[] = {"file", "File", "\xCE\xC4\xBC\xFE", "read-me", "a_b", "Setup"};
    std::string t = "; Version detected: 5505 (Unicode)\r\nSize        Time              Filename\r\n";
    t += std::string(53, '-') + "\r\n";
    char line[256];
    unsigned seed = 12345;
    for (int i = 0; i < files; ++i) {
        seed = seed * 1103515245u + 12345u;
        const unsigned r = seed >> 8;
        std::snprintf(line, sizeof line, "%12u  %04u.%02u.%02u %02u:%02u  %s%s%u.%s\r\n", r % 90000000,
                      2000 + r % 20, 1 + r % 12, 1 + r % 28, r % 24, (r / 7) % 60, folders[r % 6], stems[(r / 3) % 6],
                      (r / 11) % 50000, exts[(r / 5) % 10]);
        t += line;
    }
    return t + std::string(53, '-') + "\r\n";
}

void pump()
{
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

// The best of a few runs of `timed`, each after an untimed `prepare`, painted at the end.
double bestOf(const char* what, int runs, HWND paint, const std::function<void()>& prepare,
              const std::function<void()>& timed)
{
    double best = 1e300;
    for (int r = 0; r < runs; ++r) {
        prepare();
        UpdateWindow(paint);
        pump();
        const double t0 = Now();
        timed();
        UpdateWindow(paint);
        best = std::min(best, Now() - t0);
    }
    std::printf("%-22s %8.1f ms\n", what, best * 1e3);
    std::fflush(stdout);
    return best;
}

// Puts the rows back into the order they were filled in (untimed).
int CALLBACK byIndex(LPARAM a, LPARAM b, LPARAM) { return a < b ? -1 : a > b ? 1 : 0; }
int CALLBACK byKey(LPARAM a, LPARAM b, LPARAM keys)
{
    const auto& k = *reinterpret_cast<const std::vector<int>*>(keys);
    const int ka = k[static_cast<std::size_t>(a)], kb = k[static_cast<std::size_t>(b)];
    return ka < kb ? -1 : ka > kb ? 1 : 0;
}

void restoreOrder(HWND lv) { SendMessageA(lv, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(&byIndex)); }

// A shown list view under Wine repaints each row whose state changes; the bare operations run
// with redraw off, as the fastest a list can take them.
class RedrawOff {
public:
    explicit RedrawOff(HWND w) : w_(w) { SendMessageA(w_, WM_SETREDRAW, FALSE, 0); }
    ~RedrawOff()
    {
        SendMessageA(w_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(w_, nullptr, TRUE);
    }
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;

private:
    HWND w_;
};

// While it lives, the list's change notifications do not reach the window: the untimed
// preparations of the main window's list do not go through its per-row handling. (A window
// procedure put in place directly: a comctl32 subclass looks up a window property, which is a
// round trip to the wine server, on every message.)
WNDPROC g_parentProc = nullptr;

LRESULT CALLBACK dropChanges(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NOTIFY) {
        const UINT code = reinterpret_cast<NMHDR*>(lp)->code;
        if (code == LVN_ITEMCHANGED || code == LVN_ITEMCHANGING) return 0;
    }
    return CallWindowProcA(g_parentProc, w, msg, wp, lp);
}

class Unnoticed {
public:
    explicit Unnoticed(HWND list) : parent_(GetParent(list))
    {
        g_parentProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(parent_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&dropChanges)));
    }
    ~Unnoticed() { SetWindowLongPtrA(parent_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_parentProc)); }
    Unnoticed(const Unnoticed&) = delete;
    Unnoticed& operator=(const Unnoticed&) = delete;

private:
    HWND parent_;
};

void selectEveryThird(HWND lv)
{
    Unnoticed quiet(lv);
    RedrawOff still(lv);
    ListView_SetItemState(lv, -1, 0, LVIS_SELECTED);
    const int n = ListView_GetItemCount(lv);
    for (int i = 0; i < n; i += 3) ListView_SetItemState(lv, i, LVIS_SELECTED, LVIS_SELECTED);
}

}

int main(int argc, char** argv)
{
    InitCommonControls();
    char tmp[MAX_PATH] = {};
    GetTempPathA(sizeof tmp, tmp);
    const std::string folder = std::string(tmp) + "quillon-list-bench";
    CreateDirectoryA(folder.c_str(), nullptr);
    LanguageStartupAt(folder, {}, 2052);
    {
        TFrmMain frm(folder);
        if (!frm.Create({})) {
            std::printf("no main window\n");
            return 1;
        }
        frm.Show(SW_SHOWNORMAL);
        pump();

        HWND top = quillonbench::MakeParentWindow("ListBench", "bare list", 660, 600, 450);
        HWND bare = quillonbench::MakeList(top, WS_EX_CLIENTEDGE, LVS_SHOWSELALWAYS);
        FileRows bareRows;
        quillonbench::ParentRows = &bareRows;

        const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
        const std::string text = makeListing(rows);
        const LeadBytes lead = AnsiLeadBytes();
        const std::string sep = LocaleDecimalSeparator();
        const ParsedListing parsed = ParseListing(text, "x", lead);
        bareRows.Fill(bare, parsed.fileLines, lead, sep);
        frm.Files().Fill(parsed.fileLines, lead, sep, ColumnCaptions);
        HWND list = frm.ListView();
        const int count = ListView_GetItemCount(list);

        const int runs = 3;
        const double bareSelectAll = bestOf(
            "bare select all", runs, bare,
            [&] {
                RedrawOff still(bare);
                ListView_SetItemState(bare, -1, 0, LVIS_SELECTED);
            },
            [&] {
                RedrawOff quiet(bare);
                ListView_SetItemState(bare, -1, LVIS_SELECTED, LVIS_SELECTED);
            });
        const double selectAll = bestOf(
            "select all command", runs, list,
            [&] {
                Unnoticed quiet(list);
                RedrawOff still(list);
                ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
            },
            [&] { frm.tbSelectAllClick(); });
        const UINT selectedAll = ListView_GetSelectedCount(list);

        const double bareInvert = bestOf(
            "bare invert loop", runs, bare, [&] { selectEveryThird(bare); },
            [&] {
                RedrawOff quiet(bare);
                const int n = ListView_GetItemCount(bare);
                for (int i = 0; i < n; ++i) {
                    const UINT s = ListView_GetItemState(bare, i, LVIS_SELECTED);
                    ListView_SetItemState(bare, i, s & LVIS_SELECTED ? 0 : LVIS_SELECTED, LVIS_SELECTED);
                }
            });
        const double invert =
            bestOf("invert command", runs, list, [&] { selectEveryThird(list); }, [&] { frm.MenuUnSelectClick(); });
        const UINT selectedInverted = ListView_GetSelectedCount(list);
        {
            Unnoticed quiet(list);
            RedrawOff still(list);
            ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
        }
        {
            RedrawOff still(bare);
            ListView_SetItemState(bare, -1, 0, LVIS_SELECTED);
        }

        // Precomputed integers in the order of the names, so that the bare sort moves the rows
        // as much as a real one.
        std::vector<int> keys(static_cast<std::size_t>(rows));
        {
            std::vector<int> order(keys.size());
            std::iota(order.begin(), order.end(), 0);
            std::sort(order.begin(), order.end(), [&](int a, int b) {
                return bareRows.Row(a)->listing.name < bareRows.Row(b)->listing.name;
            });
            for (std::size_t i = 0; i < order.size(); ++i) keys[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
        }
        const double bareSort = bestOf(
            "bare integer sort", runs, bare, [&] { restoreOrder(bare); },
            [&] {
                SendMessageA(bare, LVM_SORTITEMS, reinterpret_cast<WPARAM>(&keys), reinterpret_cast<LPARAM>(&byKey));
            });

        double sorts[5] = {};
        const char* names[5] = {"name", "size", "type", "time", "path"};
        for (int c = 0; c < 5; ++c) {
            // Every click flips the column's direction: both directions are among the runs.
            const std::string what = std::string("sort by ") + names[c];
            sorts[c] = bestOf(what.c_str(), runs + 1, list, [&] { restoreOrder(list); }, [&] { frm.ListViewColumnClick(c); });
        }

        std::printf("rows: %d in the main window's list (%u selected after select all, %u after invert)\n", count,
                    selectedAll, selectedInverted);
        std::printf("ratio select all/bare: %.2f (goal <= 2.00)\n", selectAll / bareSelectAll);
        std::printf("ratio invert/bare: %.2f (goal <= 2.00)\n", invert / bareInvert);
        for (int c = 0; c < 5; ++c)
            std::printf("ratio sort by %s/bare: %.2f (goal <= 2.00, aim 1.20)\n", names[c], sorts[c] / bareSort);
        frm.Files().Clear();
        bareRows.Clear(bare);
        DestroyWindow(top);
    }
    LanguageEnd();
    return 0;
}
