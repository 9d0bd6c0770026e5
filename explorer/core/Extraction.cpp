/*
 * Works out paths, the unpacker's command line and the destination history from plain strings; the
 * settings file and the file system are reached through IniStore and FolderProbe. Backslashes and
 * forbidden characters are looked for at character starts only, because a trail byte of code page
 * 936 can have the value of a backslash or a bar. The history is loaded with
 * LoadDestinationHistory, extended with AddDestination and written back with SaveDirHistory, while
 * the list itself stays with the caller.
 */
#include "core/Extraction.h"

namespace quillon {

namespace {

// Byte positions at which a character starts, walking from the start of the text.
std::vector<bool> CharacterStarts(const std::string& s, const LeadBytes& lead)
{
    std::vector<bool> starts(s.size(), false);
    for (std::size_t i = 0; i < s.size(); ++i) {
        starts[i] = true;
        // A lead byte at the very end has no partner and counts as a character of its own.
        if (lead.IsLead(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ++i;
    }
    return starts;
}

// Last position of a single-byte character from set, or npos.
std::size_t LastDelimiter(const std::string& s, const char* set, const LeadBytes& lead)
{
    const std::vector<bool> starts = CharacterStarts(s, lead);
    // Going backwards, a byte alone does not show whether it is a trail byte, hence the marks made
    // from the front.
    for (std::size_t i = s.size(); i-- > 0;) {
        if (!starts[i]) continue;
        for (const char* d = set; *d; ++d)
            if (s[i] == *d) return i;
    }
    return std::string::npos;
}

bool EndsWithBackslash(const std::string& s, const LeadBytes& lead)
{
    return !s.empty() && LastDelimiter(s, "\\", lead) == s.size() - 1;
}

}

std::string ProposedDestination(const std::string& setupPath, const LeadBytes& lead)
{
    const std::size_t slash = LastDelimiter(setupPath, "\\", lead);
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string folder = setupPath.substr(0, nameStart);
    std::string name = setupPath.substr(nameStart);
    const std::size_t dot = LastDelimiter(name, ".", lead);
    if (dot != std::string::npos) name.erase(dot);
    return folder + name + "\\";
}

std::string NameList(const std::vector<std::string>& captions)
{
    std::string list;
    for (const std::string& c : captions) list += "\"" + c + "\" ";
    return list;
}

std::optional<std::size_t> FindQuotedCaption(const std::vector<std::string>& captions)
{
    for (std::size_t i = 0; i < captions.size(); ++i)
        if (captions[i].find('"') != std::string::npos) return i;
    return std::nullopt;
}

std::string ComposeExtractCommand(const ExtractCommandParts& p)
{
    std::string cmd = "\"" + p.unpackerPath + "\"";
    if (p.languageId) cmd += " -l" + std::to_string(*p.languageId);
    cmd += " -y -x -m -d\"" + p.shortDestination + "\" " + p.extraParams + " \"" + p.setupPath + "\" ";
    cmd += p.allItems ? std::string("*") : NameList(p.selectedCaptions);
    return cmd;
}

std::string ExplorerArgument(const std::string& destination, const LeadBytes& lead)
{
    if (destination.find_first_of(" ,") == std::string::npos) return destination;
    std::string d = destination;
    if (EndsWithBackslash(d, lead) && d.size() > 1 && d[d.size() - 2] != ':') d.pop_back();
    return "\"" + d + "\"";
}

int ReadHistoryDirMax(const IniStore& ini)
{
    return ini.ReadInteger("Config", "HistoryDirMax", kHistoryDirMaxDefault);
}

std::optional<std::size_t> FindHistoryEntry(const std::vector<std::string>& list, const std::string& text,
                                            const LeadBytes& lead)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (EqualsIgnoreAsciiCase(list[i], text, lead)) return i;
    return std::nullopt;
}

std::vector<std::string> LoadDestinationHistory(const IniStore& ini, int max, const LeadBytes& lead)
{
    std::vector<std::string> list;
    for (int key : HistoryKeys(ini, kHistoryDirSection, max)) {
        std::string v = ini.ReadString(kHistoryDirSection, std::to_string(key), "");
        // Keys come in ascending order, so of two entries that differ only in case the lower key
        // wins. With 0=D:\a, 1=d:\A and 5=E:\b the list is D:\a, E:\b: gaps in the numbers close
        // up.
        if (v.empty() || FindHistoryEntry(list, v, lead)) continue;
        list.push_back(std::move(v));
    }
    return list;
}

void AddDestination(std::vector<std::string>& list, const std::string& destination, const LeadBytes& lead)
{
    // The list may grow past the maximum here; SaveDirHistory leaves out the entries at the bottom
    // that are beyond it.
    if (!FindHistoryEntry(list, destination, lead)) list.insert(list.begin(), destination);
}

void SaveDirHistory(IniStore& ini, const std::vector<std::string>& list, int max)
{
    try {
        // Erasing first removes old keys that a shorter list would not overwrite. When it throws,
        // no entry is written.
        ini.EraseSection(kHistoryDirSection);
        // Compared as signed numbers: with a maximum of -1 an unsigned comparison would let the
        // whole list through, while here nothing is written.
        for (std::size_t k = 0; k < list.size() && static_cast<long long>(k) < max; ++k)
            ini.WriteString(kHistoryDirSection, std::to_string(k), list[k]);
    } catch (const IniError&) {
        // The history is a convenience; an unwritable settings file must not stop the extraction.
    }
}

bool ValidDestPath(const std::string& text, const LeadBytes& lead)
{
    if (text.empty() || text.size() > 260) return false;
    const std::vector<bool> starts = CharacterStarts(text, lead);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!starts[i]) continue;
        switch (text[i]) {
        case '"': case '*': case '<': case '>': case '?': case '|':
            return false;
        default:
            break;
        }
    }
    return true;
}

std::optional<std::string> NearestExistingFolder(const std::string& path, const FolderProbe& probe,
                                                 const LeadBytes& lead)
{
    std::string p = path;
    while (!p.empty() && !probe.FolderExists(p)) {
        const std::size_t before = p.size();
        if (EndsWithBackslash(p, lead)) p.pop_back();
        const std::size_t cut = LastDelimiter(p, "\\:", lead);
        p = cut == std::string::npos ? std::string() : p.substr(0, cut + 1);
        if (p.size() >= before) return std::nullopt;
    }
    if (p.empty()) return std::nullopt;
    return p;
}

}
