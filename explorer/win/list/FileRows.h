// The rows of the file list: the list holds each row's caption and icon, the window holds the
// rest and hands the sub-item texts to the list when it asks (LVN_GETDISPINFO), which keeps a
// fill of many rows close to the cost of inserting the captions alone.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Listing.h"

namespace quillon {

struct FileRow {
    ListingRow listing;   // name, size text, time, folder and the 64-bit size
    std::string typeName; // sub-item 2
};

class FileRows {
public:
    FileRows() = default;
    FileRows(const FileRows&) = delete;
    FileRows& operator=(const FileRows&) = delete;

    // Removes all rows, then adds one row per file line in order, with redraw off for the whole
    // fill and back on however it ends. Each item's lParam is its row's index here.
    void Fill(HWND listView, const std::vector<std::string_view>& fileLines, const LeadBytes& lead,
              const std::string& decimalSeparator);

    // Removes all rows of the list and then their data.
    void Clear(HWND listView);

    // Answers LVN_GETDISPINFOA/W for the sub-items; returns the notification's result (0).
    LRESULT OnGetDispInfo(NMHDR* hdr);

    // The row of an item's lParam; null for an lParam that names no row.
    const FileRow* Row(LPARAM lParam) const;
    // The data value of an item (the size in bytes when the size field is an integer, else 0).
    std::int64_t Size(LPARAM lParam) const;
    std::size_t Count() const { return rows_.size(); }

private:
    const std::string* SubItemText(LPARAM lParam, int subItem) const;

    std::vector<FileRow> rows_;
    std::wstring wide_; // the last text handed out through LVN_GETDISPINFOW
};

}
