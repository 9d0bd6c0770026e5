#include "win/settings/RecentFiles.h"

#include "win/base/Files.h"
#include "win/settings/ConfigIni.h"
#include "win/shell/Shell.h"

namespace quillon {

namespace {

// A menu shows "&" as the mark of an access key; a file name shows it as it is.
std::string MenuText(const std::string& caption, const std::string& shortCut)
{
    std::string s;
    for (char c : caption) {
        s += c;
        if (c == '&') s += '&';
    }
    if (!shortCut.empty()) s += "\t" + shortCut;
    return s;
}

}

TRecentFile::TRecentFile(HWND owner, int firstCommand, int lastCommand)
    : owner_(owner), list_(menu_, system_)
{
    menu_.first = firstCommand;
    menu_.last = lastCommand;
    list_.Lead = AnsiLeadBytes();
}

TRecentFile::~TRecentFile()
{
    if (menu_.menu && IsMenu(menu_.menu)) Clear();
}

void TRecentFile::SetIni(TIniFile* ini)
{
    ini_ = ini;
    list_.Ini = ini;
}

void TRecentFile::Add(const std::string& fileName) { list_.Add(fileName); }
void TRecentFile::Clear() { list_.Clear(); }
void TRecentFile::LoadFromIni() { list_.LoadFromIni(); }
void TRecentFile::SaveToIni() { list_.SaveToIni(); }

bool TRecentFile::ItemClick(int commandId)
{
    const int count = menu_.Count();
    for (int i = list_.Keep; i < count; ++i) {
        if (GetMenuItemID(menu_.menu, i) != static_cast<UINT>(commandId)) continue;
        const std::string fileName = list_.Choose(i);
        if (OnItemClick) OnItemClick(*this, fileName);
        return true;
    }
    return false;
}

std::string TRecentFile::ShortPathOf(const std::string& path)
{
    // A short form that does not fit a 259-byte room counts as none.
    const std::string s = ShortPathName(path);
    return s.empty() || s.size() >= 259 ? path : s;
}

std::string TRecentFile::AbbreviatePath(const std::string& path)
{
    return quillon::AbbreviatePath(path, AnsiLeadBytes());
}

bool TRecentFile::System::FileExists(const std::string& path) const { return quillon::FileExists(path); }

int TRecentFile::Menu::Count() const
{
    if (!menu) return 0;
    const int n = GetMenuItemCount(menu);
    return n < 0 ? 0 : n;
}

std::string TRecentFile::Menu::Hint(int index) const
{
    if (!menu) return {};
    auto it = entries.find(GetMenuItemID(menu, index));
    return it == entries.end() ? std::string() : it->second.hint;
}

void TRecentFile::Menu::Remove(int index)
{
    const UINT id = GetMenuItemID(menu, index);
    DeleteMenu(menu, static_cast<UINT>(index), MF_BYPOSITION);
    entries.erase(id);
}

bool TRecentFile::Menu::Place(int index, UINT id, const Entry& e) const
{
    std::string text = MenuText(e.caption, e.shortCut);
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_STRING | MIIM_FTYPE;
    info.fType = MFT_STRING;
    info.wID = id;
    info.dwTypeData = text.data();
    return InsertMenuItemA(menu, static_cast<UINT>(index), TRUE, &info) != 0;
}

void TRecentFile::Menu::Insert(int index, const std::string& caption, const std::string& hint)
{
    if (!menu) return;
    // The lowest identifier that no entry holds now.
    UINT id = static_cast<UINT>(first);
    while (id <= static_cast<UINT>(last) && entries.count(id)) ++id;
    if (id > static_cast<UINT>(last)) return;
    const Entry e{hint, caption, {}};
    if (Place(index, id, e)) entries[id] = e;
}

void TRecentFile::Menu::Move(int from, int to)
{
    const UINT id = GetMenuItemID(menu, from);
    auto it = entries.find(id);
    if (it == entries.end()) return;
    RemoveMenu(menu, static_cast<UINT>(from), MF_BYPOSITION);
    if (!Place(to, id, it->second)) entries.erase(it);
}

void TRecentFile::Menu::SetShortCut(int index, const std::string& shortCut)
{
    auto it = entries.find(GetMenuItemID(menu, index));
    if (it == entries.end() || it->second.shortCut == shortCut) return;
    it->second.shortCut = shortCut;
    std::string text = MenuText(it->second.caption, shortCut);
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = text.data();
    SetMenuItemInfoA(menu, static_cast<UINT>(index), TRUE, &info);
}

}
