#include "win/list/FileList.h"

#include "win/base/AnsiText.h"
#include "win/list/LocaleSort.h"

namespace quillon {

namespace {

// The size column is right-aligned.
constexpr int kColumnFormats[FileList::kColumnCount] = {LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_LEFT, LVCFMT_LEFT,
                                                        LVCFMT_LEFT};
const COLORREF kRowBackground = RGB(0xF7, 0xF7, 0xF7);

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

std::string ItemCaption(HWND list, int index)
{
    std::string text(260, '\0');
    for (;;) {
        LVITEMA item{};
        item.iSubItem = 0;
        item.pszText = &text[0];
        item.cchTextMax = static_cast<int>(text.size());
        const LRESULT n = SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        if (n < static_cast<LRESULT>(text.size()) - 1) {
            text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
            return text;
        }
        text.assign(text.size() * 2, '\0');
    }
}

}

// One bulk selection command: per-row notifications are only noted while it runs, and at its
// end the window hears once, as the last row's notification would have left it. The list
// draws nothing until then.
class BulkSelectionScope {
public:
    explicit BulkSelectionScope(FileList& list) : list_(list)
    {
        if (list_.bulk_.depth++ == 0) SendMessageA(list_.list_, WM_SETREDRAW, FALSE, 0);
    }
    BulkSelectionScope(const BulkSelectionScope&) = delete;
    BulkSelectionScope& operator=(const BulkSelectionScope&) = delete;
    ~BulkSelectionScope()
    {
        if (--list_.bulk_.depth > 0) return;
        SendMessageA(list_.list_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list_.list_, nullptr, TRUE);
    }

private:
    FileList& list_;
};

HWND FileList::Create(HWND parent, int id)
{
    list_ = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS,
                            0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleA(nullptr), nullptr);
    return list_;
}

void FileList::AddColumns(const std::array<int, kColumnCount>& widths)
{
    for (int i = 0; i < kColumnCount; ++i) {
        LVCOLUMNA col{};
        col.mask = LVCF_WIDTH | LVCF_FMT;
        col.cx = widths[static_cast<std::size_t>(i)];
        col.fmt = kColumnFormats[i];
        SendMessageA(list_, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&col));
    }
}

void FileList::SetColumn(int column, const std::string& caption, int width)
{
    LVCOLUMNA col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.pszText = const_cast<char*>(caption.c_str());
    col.cx = width;
    SendMessageA(list_, LVM_SETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&col));
}

int FileList::ColumnWidth(int column) const
{
    return static_cast<int>(SendMessageA(list_, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}

void FileList::ShowCaptions(const std::array<std::string, kColumnCount>& captions)
{
    for (int c = 0; c < kColumnCount; ++c) SetColumnCaption(list_, c, captions[static_cast<std::size_t>(c)]);
}

void FileList::SetSmallImages(HIMAGELIST images) { ListView_SetImageList(list_, images, LVSIL_SMALL); }

void FileList::SetTextColor(COLORREF color) { ListView_SetTextColor(list_, color); }

void FileList::Fill(const std::vector<std::string_view>& fileLines, const LeadBytes& lead,
                    const std::string& decimalSeparator, const std::array<std::string, kColumnCount>& plainCaptions)
{
    rows_.Fill(list_, fileLines, lead, decimalSeparator);
    // Removing the old rows tells the list of no change of selection: the count and the
    // extract commands follow the new, empty selection here, and the unsorted rows lose any
    // sort mark.
    ShowCaptions(plainCaptions);
    if (onChange) onChange();
    if (onSelectItem) onSelectItem();
}

void FileList::Clear() { rows_.Clear(list_); }

int FileList::Count() const { return ListView_GetItemCount(list_); }

int FileList::SelectedCount() const { return static_cast<int>(ListView_GetSelectedCount(list_)); }

std::vector<std::string> FileList::SelectedCaptions() const
{
    std::vector<std::string> captions;
    const int count = SelectedCount();
    int i = -1;
    while (static_cast<int>(captions.size()) < count) {
        i = static_cast<int>(SendMessageA(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED));
        if (i < 0) break;
        captions.push_back(ItemCaption(list_, i));
    }
    return captions;
}

void FileList::SortByColumn(int column, const std::array<std::string, kColumnCount>& plainCaptions)
{
    const std::size_t rows = static_cast<std::size_t>(Count());
    const SortMarks marks{AnsiFromUtf8(" \xE2\x96\xB3"), AnsiFromUtf8(" \xE2\x96\xBD")};
    std::array<std::string, kColumnCount> captions;
    const bool sorted = ClickColumn(sort_, column, rows, plainCaptions, captions, marks, [&](int parameter) {
        // Each row's key is read once, into its rank; the list's sort then compares ranks, which
        // gives the order of Compare, ties included.
        const LocaleSortCalls calls;
        std::vector<SortKey> keys(rows_.Count());
        for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = RowSortKey(*rows_.Row(static_cast<LPARAM>(i)), parameter);
        const std::vector<std::uint32_t> ranks = SortRanks(keys, sort_.mode, calls);
        RankContext context{&ranks, sort_.descending[static_cast<std::size_t>(parameter + 1)]};
        SendMessageA(list_, LVM_SORTITEMS, reinterpret_cast<WPARAM>(&context), reinterpret_cast<LPARAM>(&CompareByRank));
    });
    if (sorted) ShowCaptions(captions);
}

int FileList::Compare(LPARAM row1, LPARAM row2, int parameter, const SortCalls* calls) const
{
    // The items' data are indices into the rows.
    const FileRow* r1 = rows_.Row(row1);
    const FileRow* r2 = rows_.Row(row2);
    SortKey a, b;
    if (r1) a = RowSortKey(*r1, parameter);
    if (r2) b = RowSortKey(*r2, parameter);
    const SortKey* ka = r1 ? &a : nullptr;
    const SortKey* kb = r2 ? &b : nullptr;
    if (calls) return CompareSortKeys(ka, kb, parameter, sort_, *calls);
    const LocaleSortCalls now;
    return CompareSortKeys(ka, kb, parameter, sort_, now);
}

void FileList::SelectAll()
{
    {
        BulkSelectionScope bulk(*this);
        ListView_SetItemState(list_, -1, LVIS_SELECTED, LVIS_SELECTED);
    }
    EndBulkSelection();
}

void FileList::InvertSelection()
{
    {
        BulkSelectionScope bulk(*this);
        // Flipped row by row, the list's selection ranges split and join at every row, at a cost
        // that grows with the square of the rows. Whole-list changes and removals from the end
        // keep them few: all off, all on, then the rows selected before off again, last first.
        std::vector<int> selected;
        const int count = Count();
        for (int i = 0; i < count; ++i)
            if (ListView_GetItemState(list_, i, LVIS_SELECTED) & LVIS_SELECTED) selected.push_back(i);
        if (!selected.empty()) ListView_SetItemState(list_, -1, 0, LVIS_SELECTED);
        if (selected.size() < static_cast<std::size_t>(count)) {
            ListView_SetItemState(list_, -1, LVIS_SELECTED, LVIS_SELECTED);
            for (auto row = selected.rbegin(); row != selected.rend(); ++row)
                ListView_SetItemState(list_, *row, 0, LVIS_SELECTED);
        }
    }
    EndBulkSelection();
}

void FileList::EndBulkSelection()
{
    if (bulk_.depth > 0) return;
    const BulkSelection seen = bulk_;
    bulk_ = BulkSelection{};
    if (seen.changed && onChange) onChange();
    if (seen.selectionChanged && onSelectItem) onSelectItem();
}

void FileList::ItemChanged(const NMLISTVIEW& change)
{
    const bool selection = (change.uChanged & LVIF_STATE) && ((change.uOldState ^ change.uNewState) & LVIS_SELECTED);
    if (bulk_.depth > 0) {
        bulk_.changed = true;
        bulk_.selectionChanged |= selection;
        return;
    }
    if (onChange) onChange();
    if (selection && onSelectItem) onSelectItem();
}

bool FileList::OnNotify(NMHDR* hdr, LRESULT& result)
{
    if (hdr->hwndFrom != list_) return false;
    switch (hdr->code) {
    case LVN_GETDISPINFOA:
    case LVN_GETDISPINFOW:
        result = rows_.OnGetDispInfo(hdr);
        return true;
    case LVN_ITEMCHANGED:
        ItemChanged(*reinterpret_cast<const NMLISTVIEW*>(hdr));
        result = 0;
        return true;
    }
    return false;
}

void FileList::DrawItem(NMLVCUSTOMDRAW& draw) const
{
    if (!PaintSelected(list_, draw)) draw.clrTextBk = kRowBackground;
}

void FileList::DrawSubItem(NMLVCUSTOMDRAW& draw) const
{
    // The row keeps its background in every cell; the first column keeps the list's own text colour.
    if (PaintSelected(list_, draw)) return;
    draw.clrTextBk = kRowBackground;
    draw.clrText = draw.iSubItem != 0 ? GetSysColor(COLOR_WINDOWTEXT) : ListView_GetTextColor(list_);
}

}
