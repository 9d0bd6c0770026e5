// Filling the file list with 100,000 rows (names, icons, type names, sizes, times, folders)
// against inserting the same captions alone, both with redraw off, measured in one run.
// Prints the time ratio (the goal: at most 2). Run under Wine with a display.
#include "core/Listing.h"
#include "win/ListFill.h"
#include "win/Shell.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace quillon;

namespace {

FileRows* g_rows = nullptr;

LRESULT CALLBACK parentProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NOTIFY && g_rows) {
        auto* hdr = reinterpret_cast<NMHDR*>(lp);
        if (hdr->code == LVN_GETDISPINFOA || hdr->code == LVN_GETDISPINFOW) return g_rows->OnGetDispInfo(hdr);
    }
    return DefWindowProcA(w, msg, wp, lp);
}

double now()
{
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

std::string makeListing(int files)
{
    const char* folders[] = {"{app}\\", "{app}\\bin\\", "{app}\\\xD6\xD0\xCE\xC4\\", "{tmp}\\", "{sys}\\"};
    const char* exts[] = {"txt", "dll", "dat", "ico", "exe", "ini", "chm", "bmp", "xml", "lnk"};
    std::string t = "; Version detected: 5505 (Unicode)\r\nSize        Time              Filename\r\n";
    t += std::string(53, '-') + "\r\n";
    char line[256];
    for (int i = 0; i < files; ++i) {
        std::snprintf(line, sizeof line, "%12d  2009.05.12 10:%02d  %sfile%d.%s\r\n", (i * 7919) % 90000000, i % 60,
                      folders[i % 5], i, exts[(i / 5) % 10]);
        t += line;
    }
    return t + std::string(53, '-') + "\r\n";
}

HWND makeList(HWND parent)
{
    HWND lv = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHAREIMAGELISTS, 0, 0,
                              640, 400, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    const int widths[] = {120, 60, 90, 110, 130};
    for (int i = 0; i < 5; ++i) {
        LVCOLUMNA col{};
        col.mask = LVCF_WIDTH;
        col.cx = widths[i];
        SendMessageA(lv, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&col));
    }
    ListView_SetImageList(lv, SystemSmallImageList(), LVSIL_SMALL);
    return lv;
}

}

int main()
{
    InitCommonControls();
    WNDCLASSA wc{};
    wc.lpfnWndProc = parentProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "FillBench";
    RegisterClassA(&wc);
    HWND top = CreateWindowA("FillBench", "fill bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700, 500, nullptr,
                             nullptr, wc.hInstance, nullptr);
    HWND lv = makeList(top);
    FileRows fileRows;
    g_rows = &fileRows;

    const int rows = 100000;
    const std::string text = makeListing(rows);
    const LeadBytes lead = AnsiLeadBytes();
    const std::string sep = LocaleDecimalSeparator();
    const ParsedListing parsed = ParseListing(text, "x", lead);
    std::vector<std::string> captions;
    for (std::string_view l : parsed.fileLines) captions.push_back(BuildRow(l, lead, sep).name);

    // Both start from an empty list: the removal of the previous rows is not timed.
    double base = 1e300, fill = 1e300;
    for (int run = 0; run < 4; ++run) {
        fileRows.Clear(lv);
        double t0 = now();
        SendMessageA(lv, WM_SETREDRAW, FALSE, 0);
        for (std::size_t i = 0; i < captions.size(); ++i) {
            LVITEMA item{};
            item.mask = LVIF_TEXT;
            item.iItem = static_cast<int>(i);
            item.pszText = const_cast<char*>(captions[i].c_str());
            SendMessageA(lv, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        }
        SendMessageA(lv, WM_SETREDRAW, TRUE, 0);
        base = std::min(base, now() - t0);

        fileRows.Clear(lv);
        t0 = now();
        fileRows.Fill(lv, ParseListing(text, "x", lead).fileLines, lead, sep);
        fill = std::min(fill, now() - t0);
    }
    const int count = static_cast<int>(SendMessageA(lv, LVM_GETITEMCOUNT, 0, 0));
    char typeName[100] = {};
    LVITEMA get{};
    get.iSubItem = 2;
    get.pszText = typeName;
    get.cchTextMax = sizeof typeName;
    SendMessageA(lv, LVM_GETITEMTEXTA, 7, reinterpret_cast<LPARAM>(&get));

    // For comparison: the shell asked once per row instead of once per extension.
    double t0 = now();
    for (std::size_t i = 0; i < 5000; ++i) {
        IconIndexOf(captions[i]);
        FileTypeName(captions[i]);
    }
    const double perRowShell = (now() - t0) / 5000 * rows;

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
