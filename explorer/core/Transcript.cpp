#include "core/Transcript.h"

#include "core/Listing.h"
#include "core/TextSearch.h"

namespace quillon {

namespace {

bool holds(std::string_view text, const std::string& marker)
{
    return !marker.empty() && FindBytes(text, marker) != std::string_view::npos;
}

}

bool TranscriptHasError(std::string_view transcript, const TranscriptMarkers& markers)
{
    if (holds(transcript, markers.error) && !holds(transcript, markers.script)) return true;
    if (holds(transcript, markers.damaged)) return true;
    return holds(transcript, markers.failed);
}

bool StripToVersionLines(std::string& transcript, const TranscriptMarkers& markers)
{
    const std::vector<std::string_view> lines = SplitLines(transcript);
    std::size_t keepFrom = lines.empty() ? 0 : 1;
    for (std::size_t i = keepFrom; i < lines.size(); ++i)
        if (holds(lines[i], markers.version)) keepFrom = i + 1;
    std::string cut;
    for (std::size_t i = keepFrom; i < lines.size(); ++i) {
        cut += lines[i];
        cut += "\r\n";
    }
    transcript.swap(cut);
    return TranscriptHasError(transcript, markers);
}

bool CommandKeepsVersionLines(std::string_view command)
{
    for (std::size_t i = 0; i + 3 <= command.size(); ++i)
        if (command[i] == ' ' && command[i + 1] == '-' && (command[i + 2] == 'k' || command[i + 2] == 'K'))
            return true;
    return false;
}

bool JudgeTranscript(std::string_view command, std::string& transcript, const TranscriptMarkers& markers)
{
    bool failed = CommandKeepsVersionLines(command) ? StripToVersionLines(transcript, markers)
                                                    : TranscriptHasError(transcript, markers);
    if (!failed && !markers.missingFile.empty()) {
        const std::size_t at = FindBytes(transcript, markers.missingFile);
        if (at != std::string::npos) {
            failed = true;
            transcript.erase(0, at);
        }
    }
    return failed;
}

}
