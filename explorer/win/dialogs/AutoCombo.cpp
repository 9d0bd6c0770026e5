#include "win/dialogs/AutoCombo.h"

#include "win/base/WinText.h"

#include <commctrl.h>

namespace quillon {

namespace {

constexpr UINT_PTR kSubclassId = 1;
constexpr int kListHeight = 160;

}

AutoCombo::~AutoCombo()
{
    if (edit_ && IsWindow(edit_)) RemoveWindowSubclass(edit_, EditProc, kSubclassId);
}

bool AutoCombo::Create(HWND parent, int id, int x, int y, int width, int height, int itemHeight)
{
    hwnd_ = CreateWindowExA(0, WC_COMBOBOXA, "",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                            x, y, width, height + kListHeight, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    if (!hwnd_) return false;
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (GetComboBoxInfo(hwnd_, &info)) edit_ = info.hwndItem;
    if (edit_) SetWindowSubclass(edit_, EditProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    SendMessageA(hwnd_, CB_SETITEMHEIGHT, 0, itemHeight);
    height_ = height;
    FitHeight();
    return true;
}

void AutoCombo::SetFont(HFONT font)
{
    SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    FitHeight();
}

void AutoCombo::FitHeight()
{
    // The selection field's height gives the closed box its outer height.
    RECT r{};
    GetWindowRect(hwnd_, &r);
    const int field = static_cast<int>(SendMessageA(hwnd_, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    const int outer = r.bottom - r.top;
    if (field > 0 && outer != height_)
        SendMessageA(hwnd_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field + height_ - outer);
}

std::string AutoCombo::Text() const { return WindowText(hwnd_); }

void AutoCombo::SetText(const std::string& text) { SetWindowTextA(hwnd_, text.c_str()); }

void AutoCombo::SetItems(const std::vector<std::string>& items)
{
    SendMessageA(hwnd_, CB_RESETCONTENT, 0, 0);
    for (const std::string& s : items) SendMessageA(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
}

std::vector<std::string> AutoCombo::Items() const
{
    return ComboEntries(hwnd_);
}

void AutoCombo::Complete()
{
    const std::string typed = WindowText(edit_);
    DWORD start = 0, end = 0;
    SendMessageA(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // Only text typed at the end is completed; editing inside the text is left alone.
    if (typed.empty() || start != end || end != typed.size()) return;
    const LRESULT i = SendMessageA(hwnd_, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(typed.c_str()));
    if (i == CB_ERR) return;
    const std::string item = ComboEntry(hwnd_, static_cast<int>(i));
    if (item.size() <= typed.size()) return;
    SetWindowTextA(edit_, item.c_str());
    SendMessageA(edit_, EM_SETSEL, typed.size(), item.size());
}

LRESULT CALLBACK AutoCombo::EditProc(HWND w, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref)
{
    auto self = reinterpret_cast<AutoCombo*>(ref);
    if (msg == WM_NCDESTROY) {
        RemoveWindowSubclass(w, EditProc, kSubclassId);
        self->edit_ = nullptr;
        return DefSubclassProc(w, msg, wp, lp);
    }
    if (msg != WM_CHAR) return DefSubclassProc(w, msg, wp, lp);
    const LRESULT r = DefSubclassProc(w, msg, wp, lp);
    const auto c = static_cast<unsigned char>(wp);
    if (self->leadPending_) {
        self->leadPending_ = false;
    } else if (IsDBCSLeadByte(c)) {
        self->leadPending_ = true;
        return r;
    } else if (c < 0x20 || c == 0x7F) {
        return r;
    }
    try {
        if (self->AutoComplete) self->Complete();
    } catch (...) {
        // Completion is a convenience: typing goes on without it.
    }
    return r;
}

}
