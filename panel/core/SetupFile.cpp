/*
 * Decides which paths become the setup program and what a drag source is told. A dropped path must
 * pass both EndsInExe and PassesUnchanged, while an open-dialog answer skips the EXE test, so a
 * "*.0" file can be picked but not dropped.
 */
#include "core/SetupFile.h"

#include "core/Argument.h"

#include <vector>

std::string MakeFilterString(const std::string& filter)
{
    std::string s = filter;
    // The length stays the same and the NULs sit inside the string, so a copy through c_str()
    // would end at the first one.
    for (char& c : s)
        if (c == '|') c = '\0';
    return s;
}

bool EndsInExe(const std::string& path, LeadByteTest isLead)
{
    // Character starts, so that a trail byte of a double-byte character is never read as a letter.
    std::vector<size_t> starts;
    for (size_t i = 0; i < path.size(); ++i) {
        starts.push_back(i);
        if (isLead(static_cast<unsigned char>(path[i])) && i + 1 < path.size()) ++i;
    }
    if (starts.size() < 3) return false;
    // For "a.exe" the starts are 0 to 4, so from is 2 and exactly three bytes remain; a
    // double-byte character among the last three leaves more and fails.
    const size_t from = starts[starts.size() - 3];
    if (path.size() - from != 3) return false;
    for (size_t i = 0; i < 3; ++i) {
        char c = path[from + i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != "EXE"[i]) return false;
    }
    return true;
}

uint32_t DragOverEffect(bool offersFiles, uint32_t allowed)
{
    return offersFiles ? (allowed & kDropCopy) : kDropNone;
}

DropAnswer DroppedSetupFile(bool offersFiles, const std::string& firstPath, LeadByteTest isLead)
{
    if (!offersFiles || !EndsInExe(firstPath, isLead) || !PassesUnchanged(firstPath)) return {};
    return {firstPath, kDropCopy};
}

std::optional<std::string> ChosenSetupFile(const std::string& answer)
{
    if (answer.empty() || !PassesUnchanged(answer)) return std::nullopt;
    return answer;
}
