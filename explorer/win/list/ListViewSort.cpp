// The file list's own behaviour: sorting by a clicked column with a mark on its caption, select
// all and invert, the selection count in the status bar, and the colours its rows are drawn in.
#include "core/SortKeys.h"
#include "win/base/AnsiText.h"
#include "win/language/LangUnit.h"
#include "win/list/LocaleSort.h"
#include "win/mainwindow/Mainfrm.h"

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

// What the list's sort hands back to the comparison: each row's rank and the direction.
struct RankContext {
    const std::vector<std::uint32_t>* ranks;
    bool descending;
};

int CALLBACK CompareByRank(LPARAM row1, LPARAM row2, LPARAM context)
{
    const auto* c = reinterpret_cast<const RankContext*>(context);
    return CompareRanks(*c->ranks, row1, row2, c->descending);
}

void SetColumnCaption(HWND list, int column, const std::string& caption)
{
    LVCOLUMNA col{};
    col.mask = LVCF_TEXT;
    col.pszText = const_cast<char*>(caption.c_str());
    SendMessageA(list, LVM_SETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&col));
}

// A row's key for the column of parameter (its index minus 1): sub-item k + 1 for parameter k.
SortKey RowSortKey(const FileRow& row, int parameter)
{
    SortKey k;
    k.size = row.listing.size;
    switch (parameter) {
    case -1: k.text = row.listing.name.c_str(); break;
    case 1: k.text = row.typeName.c_str(); break;
    case 2: k.text = row.listing.time.c_str(); break;
    case 3: k.text = row.listing.folder.c_str(); break;
    default: k.text = ""; break;
    }
    return k;
}

const COLORREF kRowBackground = RGB(0xF7, 0xF7, 0xF7);

}

void TFrmMain::ListViewColumnClick(int column)
{
    const std::size_t rows = static_cast<std::size_t>(ListView_GetItemCount(ListView));
    const SortMarks marks{AnsiFromUtf8(" \xE2\x96\xB3"), AnsiFromUtf8(" \xE2\x96\xBD")};
    std::array<std::string, 5> captions;
    const bool sorted = ClickColumn(sortState, column, rows, ColumnCaptions, captions, marks, [&](int parameter) {
        // Each row's key is read once, into its rank; the list's sort then compares ranks, which
        // gives the order of CompareListItems, ties included.
        const LocaleSortCalls calls;
        std::vector<SortKey> keys(fileRows.Count());
        for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = RowSortKey(*fileRows.Row(static_cast<LPARAM>(i)), parameter);
        const std::vector<std::uint32_t> ranks = SortRanks(keys, sortState.mode, calls);
        RankContext context{&ranks, sortState.descending[static_cast<std::size_t>(parameter + 1)]};
        SendMessageA(ListView, LVM_SORTITEMS, reinterpret_cast<WPARAM>(&context),
                     reinterpret_cast<LPARAM>(&CompareByRank));
    });
    if (!sorted) return;
    for (int c = 0; c < 5; ++c) SetColumnCaption(ListView, c, captions[static_cast<std::size_t>(c)]);
}

int TFrmMain::CompareListItems(LPARAM row1, LPARAM row2, int parameter, const SortCalls* calls)
{
    // The items' data are indices into the rows.
    const FileRow* r1 = fileRows.Row(row1);
    const FileRow* r2 = fileRows.Row(row2);
    SortKey a, b;
    if (r1) a = RowSortKey(*r1, parameter);
    if (r2) b = RowSortKey(*r2, parameter);
    const SortKey* ka = r1 ? &a : nullptr;
    const SortKey* kb = r2 ? &b : nullptr;
    if (calls) return CompareSortKeys(ka, kb, parameter, sortState, *calls);
    const LocaleSortCalls now;
    return CompareSortKeys(ka, kb, parameter, sortState, now);
}

void TFrmMain::ListViewSelectItem()
{
    const UINT selected = ListView_GetSelectedCount(ListView);
    SetStatusPanel(1, LangText(TextId::SelectedItems) + std::to_string(selected));
}

void TFrmMain::ListViewItemChanged(const NMLISTVIEW& change)
{
    const bool selection = (change.uChanged & LVIF_STATE) && ((change.uOldState ^ change.uNewState) & LVIS_SELECTED);
    if (bulkSelection_.depth > 0) {
        bulkSelection_.changed = true;
        bulkSelection_.selectionChanged |= selection;
        return;
    }
    ListViewChange();
    if (selection) ListViewSelectItem();
}

namespace {

// One bulk selection command: per-row notifications are only noted while it runs, and at its
// end the extract commands and the count are brought up to date once, as the last row's
// notification would have left them. The list draws nothing until then.
class BulkSelectionScope {
public:
    BulkSelectionScope(HWND list, int& depth) : list_(list), depth_(depth)
    {
        if (depth_++ == 0) SendMessageA(list_, WM_SETREDRAW, FALSE, 0);
    }
    BulkSelectionScope(const BulkSelectionScope&) = delete;
    BulkSelectionScope& operator=(const BulkSelectionScope&) = delete;
    ~BulkSelectionScope()
    {
        if (--depth_ > 0) return;
        SendMessageA(list_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list_, nullptr, TRUE);
    }

private:
    HWND list_;
    int& depth_;
};

}

void TFrmMain::tbSelectAllClick()
{
    {
        BulkSelectionScope bulk(ListView, bulkSelection_.depth);
        ListView_SetItemState(ListView, -1, LVIS_SELECTED, LVIS_SELECTED);
    }
    EndBulkSelection();
    SetFocus(ListView);
}

void TFrmMain::MenuUnSelectClick()
{
    {
        BulkSelectionScope bulk(ListView, bulkSelection_.depth);
        // Flipped row by row, the list's selection ranges split and join at every row, at a cost
        // that grows with the square of the rows. Whole-list changes and removals from the end
        // keep them few: all off, all on, then the rows selected before off again, last first.
        std::vector<int> selected;
        const int count = ListView_GetItemCount(ListView);
        for (int i = 0; i < count; ++i)
            if (ListView_GetItemState(ListView, i, LVIS_SELECTED) & LVIS_SELECTED) selected.push_back(i);
        if (!selected.empty()) ListView_SetItemState(ListView, -1, 0, LVIS_SELECTED);
        if (selected.size() < static_cast<std::size_t>(count)) {
            ListView_SetItemState(ListView, -1, LVIS_SELECTED, LVIS_SELECTED);
            for (auto row = selected.rbegin(); row != selected.rend(); ++row)
                ListView_SetItemState(ListView, *row, 0, LVIS_SELECTED);
        }
    }
    EndBulkSelection();
}

void TFrmMain::EndBulkSelection()
{
    if (bulkSelection_.depth > 0) return;
    const BulkSelection seen = bulkSelection_;
    bulkSelection_ = BulkSelection{};
    if (seen.changed) ListViewChange();
    if (seen.selectionChanged) ListViewSelectItem();
}

void TFrmMain::ListViewRefilled()
{
    for (int c = 0; c < 5; ++c) SetColumnCaption(ListView, c, ColumnCaptions[static_cast<std::size_t>(c)]);
    ListViewChange();
    ListViewSelectItem();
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
