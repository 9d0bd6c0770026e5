// The file list's own behaviour: sorting by a clicked column with a mark on its caption, the
// selection count in the status bar, and the colours its rows are drawn in.
#include "core/SortKeys.h"
#include "win/AnsiText.h"
#include "win/LangUnit.h"
#include "win/Mainfrm.h"

namespace quillon {

namespace {

// A selected row is drawn in the selection colours, with or without the focus: the list's own
// colour for a selection without focus is too close to the rows' grey to be seen.
bool PaintSelected(HWND list, NMLVCUSTOMDRAW& draw)
{
    if (ListView_GetItemState(list, static_cast<int>(draw.nmcd.dwItemSpec), LVIS_SELECTED) == 0) return false;
    draw.clrTextBk = GetSysColor(COLOR_HIGHLIGHT);
    draw.clrText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    return true;
}

std::string LocaleText(LCTYPE what)
{
    char buf[128] = {};
    const int n = GetLocaleInfoA(LOCALE_USER_DEFAULT, what, buf, sizeof buf);
    return n > 0 ? std::string(buf, static_cast<size_t>(n - 1)) : std::string();
}

// Texts by the user's locale, dates by the user's regional date settings of this moment.
class SystemSortCalls : public SortCalls {
public:
    SystemSortCalls() : dates_(DateFormatOf(LocaleText(LOCALE_SSHORTDATE), LocaleText(LOCALE_SDATE))) {}
    int CompareText(const char* a, const char* b) const override { return lstrcmpA(a, b); }
    bool ReadDateTime(const char* text, double& value) const override { return ReadDateTimeText(text, dates_, value); }

private:
    DateFormat dates_;
};

// What the list's sort hands back to the comparison.
struct SortContext {
    TFrmMain* frm;
    int parameter;
    const SortCalls* calls;
};

int CALLBACK CompareThroughWindow(LPARAM row1, LPARAM row2, LPARAM context)
{
    const auto* c = reinterpret_cast<const SortContext*>(context);
    return c->frm->CompareListItems(row1, row2, c->parameter, c->calls);
}

void SetColumnCaption(HWND list, int column, const std::string& caption)
{
    LVCOLUMNA col{};
    col.mask = LVCF_TEXT;
    col.pszText = const_cast<char*>(caption.c_str());
    SendMessageA(list, LVM_SETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&col));
}

const COLORREF kRowBackground = RGB(0xF7, 0xF7, 0xF7);

}

void TFrmMain::ListViewColumnClick(int column)
{
    const std::size_t rows = static_cast<std::size_t>(ListView_GetItemCount(ListView));
    const SortMarks marks{AnsiFromUtf8(" \xE2\x96\xB3"), AnsiFromUtf8(" \xE2\x96\xBD")};
    std::array<std::string, 5> captions;
    const bool sorted = ClickColumn(sortState, column, rows, ColumnCaptions, captions, marks, [&](int parameter) {
        const SystemSortCalls calls;
        SortContext context{this, parameter, &calls};
        SendMessageA(ListView, LVM_SORTITEMS, reinterpret_cast<WPARAM>(&context),
                     reinterpret_cast<LPARAM>(&CompareThroughWindow));
    });
    if (!sorted) return;
    for (int c = 0; c < 5; ++c) SetColumnCaption(ListView, c, captions[static_cast<std::size_t>(c)]);
}

int TFrmMain::CompareListItems(LPARAM row1, LPARAM row2, int parameter, const SortCalls* calls)
{
    // The items' data are indices into the rows; sub-item k + 1 of a row for parameter k.
    auto key = [&](LPARAM lParam, SortKey& k) -> const SortKey* {
        const FileRow* row = fileRows.Row(lParam);
        if (!row) return nullptr;
        k.size = row->listing.size;
        switch (parameter) {
        case -1: k.text = row->listing.name.c_str(); break;
        case 1: k.text = row->typeName.c_str(); break;
        case 2: k.text = row->listing.time.c_str(); break;
        case 3: k.text = row->listing.folder.c_str(); break;
        default: k.text = ""; break;
        }
        return &k;
    };
    SortKey a, b;
    const SortKey* ka = key(row1, a);
    const SortKey* kb = key(row2, b);
    if (calls) return CompareSortKeys(ka, kb, parameter, sortState, *calls);
    const SystemSortCalls now;
    return CompareSortKeys(ka, kb, parameter, sortState, now);
}

void TFrmMain::ListViewSelectItem()
{
    const UINT selected = ListView_GetSelectedCount(ListView);
    SetStatusPanel(1, LangText(145) + std::to_string(selected));
}

void TFrmMain::ListViewCustomDrawItem(NMLVCUSTOMDRAW& draw)
{
    if (!PaintSelected(ListView, draw)) draw.clrTextBk = kRowBackground;
}

void TFrmMain::ListViewCustomDrawSubItem(NMLVCUSTOMDRAW& draw)
{
    // The row keeps its background in every cell; the first column keeps the list's own text colour.
    if (PaintSelected(ListView, draw)) return;
    draw.clrTextBk = kRowBackground;
    draw.clrText = draw.iSubItem != 0 ? GetSysColor(COLOR_WINDOWTEXT) : ListView_GetTextColor(ListView);
}

LRESULT TFrmMain::ListViewCustomDraw(NMLVCUSTOMDRAW& draw)
{
    switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
        ListViewCustomDrawItem(draw);
        return CDRF_NEWFONT | CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        ListViewCustomDrawSubItem(draw);
        return CDRF_NEWFONT;
    }
    return CDRF_DODEFAULT;
}

}
