// Filling the file list with 100,000 rows (names, icons, type names, sizes, times, folders)
// against inserting the same captions alone, both with redraw off, measured in one run.
// Prints the time ratio (the goal: at most 2). Run under Wine with a display.
#include "QuillonBench.h"
#include "core/Listing.h"
#include "win/list/FileRows.h"
#include "win/shell/Shell.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace quillon;

using quillonbench::MakeListing;
using quillonbench::Now;

int main()
{
    InitCommonControls();
    HWND top = quillonbench::MakeParentWindow("FillBench", "fill bench", 0, 700, 500);
    HWND lv = quillonbench::MakeList(top, 0, 0);
    FileRows fileRows;
    quillonbench::ParentRows = &fileRows;

    const int rows = 100000;
    const std::string text = MakeListing(rows);
    const LeadBytes lead = AnsiLeadBytes();
    const std::string sep = LocaleDecimalSeparator();
    const ParsedListing parsed = ParseListing(text, "x", lead);
    std::vector<std::string> captions;
    for (std::string_view l : parsed.fileLines) captions.push_back(BuildRow(l, lead, sep).name);

    // Both start from an empty list: the removal of the previous rows is not timed.
    double base = 1e300, fill = 1e300;
    for (int run = 0; run < 4; ++run) {
        fileRows.Clear(lv);
        double t0 = Now();
        SendMessageA(lv, WM_SETREDRAW, FALSE, 0);
        for (std::size_t i = 0; i < captions.size(); ++i) {
            LVITEMA item{};
            item.mask = LVIF_TEXT;
            item.iItem = static_cast<int>(i);
            item.pszText = const_cast<char*>(captions[i].c_str());
            SendMessageA(lv, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        }
        SendMessageA(lv, WM_SETREDRAW, TRUE, 0);
        base = std::min(base, Now() - t0);

        fileRows.Clear(lv);
        t0 = Now();
        fileRows.Fill(lv, ParseListing(text, "x", lead).fileLines, lead, sep);
        fill = std::min(fill, Now() - t0);
    }
    const int count = static_cast<int>(SendMessageA(lv, LVM_GETITEMCOUNT, 0, 0));
    char typeName[100] = {};
    LVITEMA get{};
    get.iSubItem = 2;
    get.pszText = typeName;
    get.cchTextMax = sizeof typeName;
    SendMessageA(lv, LVM_GETITEMTEXTA, 7, reinterpret_cast<LPARAM>(&get));

    // For comparison: the shell asked once per row instead of once per extension.
    double t0 = Now();
    for (std::size_t i = 0; i < 5000; ++i) {
        IconIndexOf(captions[i]);
        FileTypeName(captions[i]);
    }
    const double perRowShell = (Now() - t0) / 5000 * rows;

    std::printf("rows: %d (list holds %d; type of row 7: %s)\n", rows, count, typeName);
    std::printf("captions alone:         %.0f ms\n", base * 1e3);
    std::printf("full fill:              %.0f ms\n", fill * 1e3);
    std::printf("ratio fill/captions: %.2f (goal <= 2.00)\n", fill / base);
    std::printf("shell asked per row would add about %.0f ms (%.2f x the captions alone)\n", perRowShell * 1e3,
                perRowShell / base);
    fileRows.Clear(lv);
    DestroyWindow(top);
    return 0;
}
