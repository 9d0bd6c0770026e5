/*
 * Builds the unpacker's command line by joining the parts and then thinning the blanks; the logged
 * form is made from that finished line, so it differs only in its masked values. The rest cuts
 * folders out of paths and decides when a run stops.
 */
#include "core/Command.h"

#include "core/Argument.h"

std::string JoinCommand(const CommandParts& p)
{
    // The file list and the mask bring their own leading blank, so none is added before them.
    return "\"" + p.programFolder + "\\" + "innounp.exe" + "\"" + " -y " + p.command + " " +
           p.options + " " + (p.extraTicked ? p.extra : std::string()) + " " + p.shownPath +
           p.fileList + p.mask;
}

std::string ReduceBlanks(const std::string& line)
{
    // A quote or a blank is never the second byte of a double-byte character, so bytes will do.
    std::string out;
    out.reserve(line.size());
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        out += line[i];
        // The second blank of a pair is skipped unseen, so three blanks leave two and four also
        // leave two.
        if (line[i] == '"')
            quoted = !quoted;
        else if (!quoted && line[i] == ' ' && i + 1 < line.size() && line[i + 1] == ' ')
            ++i;
    }
    return out;
}

std::string ComposeCommand(const CommandParts& parts)
{
    return ReduceBlanks(JoinCommand(parts));
}

std::string ComposeLoggedCommand(const CommandParts& parts, LeadByteTest isLead)
{
    return MaskPasswordSwitches(ComposeCommand(parts), isLead);
}

std::string WorkingFolder(const std::string& setupPath, LeadByteTest isLead)
{
    const size_t at = LastBackslash(setupPath, isLead);
    return at == std::string::npos ? std::string() : setupPath.substr(0, at + 1);
}

std::string ProgramFolder(const std::string& modulePath, LeadByteTest isLead)
{
    const size_t at = LastBackslash(modulePath, isLead);
    if (at == std::string::npos) return std::string();
    // "C:\a.exe" has its last backslash at 2 and gives "C:\", while "C:\T\a.exe" gives "C:\T".
    const bool driveRoot = at == 2 && modulePath[1] == ':';
    return modulePath.substr(0, driveRoot ? at + 1 : at);
}

bool StopAfterChunk(const std::string& chunk, bool quitting, const std::string& wrongPassword)
{
    // An empty wrongPassword would be found in every chunk and stop the run at once.
    return quitting || chunk.find(wrongPassword) != std::string::npos;
}
