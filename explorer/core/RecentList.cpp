#include "core/RecentList.h"

#include <algorithm>

namespace quillon {

namespace {

// Offset of the first backslash of s that is no trail byte of a double-byte character.
std::size_t FirstBackslash(std::string_view s, const LeadBytes& lead)
{
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (lead.IsLead(static_cast<unsigned char>(s[i]))) {
            ++i;
            continue;
        }
        if (s[i] == '\\') return i;
    }
    return std::string_view::npos;
}

// "C:" for a drive path, "\\server\share" for a network path, empty otherwise.
std::string_view DrivePart(std::string_view path, const LeadBytes& lead)
{
    if (path.size() >= 2 && path[1] == ':' && !lead.IsLead(static_cast<unsigned char>(path[0])))
        return path.substr(0, 2);
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
        int seen = 0;
        for (std::size_t i = 2; i < path.size(); ++i) {
            if (lead.IsLead(static_cast<unsigned char>(path[i]))) {
                ++i;
                continue;
            }
            if (path[i] == '\\' && ++seen == 2) return path.substr(0, i);
        }
        return path;
    }
    return {};
}

}

std::string AbbreviatePath(std::string_view path, const LeadBytes& lead)
{
    const std::size_t nameAt = NameOffset(path, lead);
    std::string_view folder = path.substr(0, nameAt);
    if (!folder.empty()) folder.remove_suffix(1);
    const std::string_view drive = DrivePart(path, lead);
    // What follows the drive and its backslash; for a drive letter that is from the fourth
    // character on.
    const std::string_view rest = folder.substr(std::min(drive.size() + 1, folder.size()));
    const std::size_t cut = FirstBackslash(rest, lead);
    if (cut == std::string_view::npos) return std::string(path);
    std::string result(drive);
    result += '\\';
    result += rest.substr(0, cut + 1);
    result += "..\\";
    result += path.substr(nameAt);
    return result;
}

void RecentList::Add(const std::string& fileName)
{
    // Trim first, so that the new entry finds room; the fixed items are never touched. The sum
    // is taken in 64 bits: a hand-edited maximum may be the largest 32-bit integer.
    const long long room = static_cast<long long>(Limit()) + Keep;
    while (menu_.Count() >= room && menu_.Count() > Keep) menu_.Remove(menu_.Count() - 1);

    const int count = menu_.Count();
    for (int i = Keep; i < count; ++i) menu_.SetShortCut(i, "");

    int found = -1;
    for (int i = Keep; i < count && found < 0; ++i)
        if (menu_.Hint(i) == fileName) found = i;

    if (found < 0) {
        const std::string caption = ShortCaption ? AbbreviatePath(system_.ShortPathOf(fileName), Lead) : fileName;
        menu_.Insert(Keep, caption, fileName);
    } else if (found != Keep) {
        menu_.Move(found, Keep);
    }
    menu_.SetShortCut(Keep, "F11");
}

void RecentList::Clear()
{
    while (menu_.Count() > Keep) menu_.Remove(menu_.Count() - 1);
}

void RecentList::LoadFromIni()
{
    if (!Ini) return;
    // Oldest first, so that key "0" ends on top.
    const std::vector<int> keys = HistoryKeys(*Ini, IniSection, Max);
    for (auto n = keys.rbegin(); n != keys.rend(); ++n) {
        const std::string value = Ini->ReadString(IniSection, std::to_string(*n), "");
        if (!value.empty() && system_.FileExists(value)) Add(value);
    }
}

void RecentList::SaveToIni() const
{
    if (!Ini) return;
    Ini->EraseSection(IniSection);
    const int count = menu_.Count();
    for (int i = Keep; i < count; ++i) Ini->WriteString(IniSection, std::to_string(i - Keep), menu_.Hint(i));
}

std::string RecentList::Choose(int index)
{
    const std::string fileName = menu_.Hint(index);
    Add(fileName);
    return fileName;
}

}
