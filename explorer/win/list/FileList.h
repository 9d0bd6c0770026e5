// The main window's file list: the report-style list view with its rows, its sort by a clicked
// column, select all and invert, and the colours its rows are drawn in. Changes of its rows'
// state reach the window through onChange and onSelectItem, once per bulk command.
#pragma once
#include "core/Listing.h"
#include "core/SortKeys.h"
#include "win/list/FileRows.h"

#include <windows.h>
#include <commctrl.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

class FileList {
public:
    static constexpr int kColumnCount = 5;

    FileList() = default;
    FileList(const FileList&) = delete;
    FileList& operator=(const FileList&) = delete;

    // Makes the list view in parent; its notifications go to parent's window procedure, which
    // hands them to OnNotify.
    HWND Create(HWND parent, int id);
    HWND Handle() const { return list_; }

    // The five columns at their designed widths; the size column is right-aligned.
    void AddColumns(const std::array<int, kColumnCount>& widths);
    void SetColumn(int column, const std::string& caption, int width);
    int ColumnWidth(int column) const;
    // Every column's caption as given, which removes any sort mark.
    void ShowCaptions(const std::array<std::string, kColumnCount>& captions);
    void SetSmallImages(HIMAGELIST images);
    void SetTextColor(COLORREF color);

    // The rows of a new listing in place of the old, with redraw off for the whole fill. No
    // mark claims their order, and the window hears of the new, empty selection.
    void Fill(const std::vector<std::string_view>& fileLines, const LeadBytes& lead,
              const std::string& decimalSeparator, const std::array<std::string, kColumnCount>& plainCaptions);
    // Removes every row (and no notification says so).
    void Clear();
    const FileRows& Rows() const { return rows_; }
    int Count() const;
    int SelectedCount() const;
    // The captions of the selected rows in list order.
    std::vector<std::string> SelectedCaptions() const;

    // A click on a column's header: the rows sorted by that column, every caption plain and the
    // column's marked with the direction just sorted; an empty list changes nothing.
    void SortByColumn(int column, const std::array<std::string, kColumnCount>& plainCaptions);
    // The comparison of the column sort: two items' data (row indices) and the clicked column's
    // index minus 1; calls: the system's comparisons (null: those of now).
    int Compare(LPARAM row1, LPARAM row2, int parameter, const SortCalls* calls = nullptr) const;
    // The comparison and directions of the column sort; kept for the program's life.
    SortState& Sort() { return sort_; }

    // Select all and invert, each noticed by the window once, at its end.
    void SelectAll();
    void InvertSelection();

    // The list view's notifications: the sub-item texts it asks for and the changes of its
    // rows; true when handled, result then holds the answer.
    bool OnNotify(NMHDR* hdr, LRESULT& result);

    // Before a row is painted: the rows' grey, or the selection's colours when it is selected.
    void DrawItem(NMLVCUSTOMDRAW& draw) const;
    // Before a cell is painted: the row's background; the cells other than the first in the
    // window-text colour.
    void DrawSubItem(NMLVCUSTOMDRAW& draw) const;

    // Any change of a row (selection included), and a change of the selection.
    std::function<void()> onChange, onSelectItem;

private:
    void ItemChanged(const NMLISTVIEW& change);
    void EndBulkSelection();

    HWND list_ = nullptr;
    FileRows rows_;
    SortState sort_;
    // Inside select all or invert: the rows' change notifications seen so far.
    struct BulkSelection {
        int depth = 0;
        bool changed = false, selectionChanged = false;
    } bulk_;

    friend class BulkSelectionScope;
};

}
