#include "win/list/FileRows.h"

#include "win/shell/Shell.h"

#include <algorithm>
#include <cstring>

namespace quillon {

namespace {

// Begin-update and end-update of the list's items.
class RedrawOff {
public:
    explicit RedrawOff(HWND w) : w_(w) { SendMessageA(w_, WM_SETREDRAW, FALSE, 0); }
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;
    ~RedrawOff()
    {
        SendMessageA(w_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(w_, nullptr, TRUE);
    }

private:
    HWND w_;
};

}

void FileRows::Clear(HWND listView)
{
    SendMessageA(listView, LVM_DELETEALLITEMS, 0, 0);
    rows_.clear();
}

void FileRows::Fill(HWND listView, const std::vector<std::string_view>& fileLines, const LeadBytes& lead,
                    const std::string& decimalSeparator)
{
    RedrawOff quiet(listView);
    Clear(listView);
    rows_.reserve(fileLines.size());
    SendMessageA(listView, LVM_SETITEMCOUNT, fileLines.size(), 0);
    ShellInfoCache shell;
    for (std::string_view line : fileLines) {
        FileRow row{BuildRow(line, lead, decimalSeparator), {}};
        row.typeName = shell.TypeName(row.listing.name);
        const int icon = shell.IconIndex(row.listing.name);
        rows_.push_back(std::move(row));
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        item.iItem = static_cast<int>(rows_.size() - 1);
        item.pszText = const_cast<char*>(rows_.back().listing.name.c_str());
        // -1 would ask the window for the image (I_IMAGECALLBACK); no icon means no image.
        item.iImage = icon >= 0 ? icon : I_IMAGENONE;
        item.lParam = static_cast<LPARAM>(rows_.size() - 1);
        if (SendMessageA(listView, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)) < 0) rows_.pop_back();
    }
}

const FileRow* FileRows::Row(LPARAM lParam) const
{
    if (lParam < 0 || static_cast<std::size_t>(lParam) >= rows_.size()) return nullptr;
    return &rows_[static_cast<std::size_t>(lParam)];
}

std::int64_t FileRows::Size(LPARAM lParam) const
{
    const FileRow* row = Row(lParam);
    return row ? row->listing.size : 0;
}

const std::string* FileRows::SubItemText(LPARAM lParam, int subItem) const
{
    const FileRow* row = Row(lParam);
    if (!row) return nullptr;
    switch (subItem) {
    case 0: return &row->listing.name;
    case 1: return &row->listing.sizeText;
    case 2: return &row->typeName;
    case 3: return &row->listing.time;
    case 4: return &row->listing.folder;
    default: return nullptr;
    }
}

LRESULT FileRows::OnGetDispInfo(NMHDR* hdr)
{
    if (hdr->code == LVN_GETDISPINFOA) {
        auto* info = reinterpret_cast<NMLVDISPINFOA*>(hdr);
        if (!(info->item.mask & LVIF_TEXT) || !info->item.pszText || info->item.cchTextMax <= 0) return 0;
        const std::string* text = SubItemText(info->item.lParam, info->item.iSubItem);
        const std::size_t n = text ? std::min(text->size(), static_cast<std::size_t>(info->item.cchTextMax - 1)) : 0;
        if (n) std::memcpy(info->item.pszText, text->data(), n);
        info->item.pszText[n] = '\0';
    } else if (hdr->code == LVN_GETDISPINFOW) {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(hdr);
        if (!(info->item.mask & LVIF_TEXT) || !info->item.pszText || info->item.cchTextMax <= 0) return 0;
        const std::string* text = SubItemText(info->item.lParam, info->item.iSubItem);
        wide_.assign(text ? text->size() + 1 : 1, L'\0');
        if (text && !text->empty())
            wide_.resize(static_cast<std::size_t>(MultiByteToWideChar(
                CP_ACP, 0, text->data(), static_cast<int>(text->size()), wide_.data(), static_cast<int>(wide_.size()))));
        else
            wide_.clear();
        lstrcpynW(info->item.pszText, wide_.c_str(), info->item.cchTextMax);
    }
    return 0;
}

}
