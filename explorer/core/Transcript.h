// Judging what the unpacker printed: the failure markers of the current language and the cuts
// that the runner applies before it shows or returns a transcript.
#pragma once
#include <string>
#include <string_view>

namespace quillon {

// The language texts the judging looks for (texts 138, 144, 151, 156, 157 and 165).
struct TranscriptMarkers {
    std::string error;       // 138
    std::string script;      // 144: cancels the error marker
    std::string version;     // 151: version line of a -k command
    std::string damaged;     // 156
    std::string failed;      // 157
    std::string missingFile; // 165
};

// True when the transcript holds the error marker without the script marker, or the damaged or
// the failed marker. Plain, case-sensitive substring searches.
bool TranscriptHasError(std::string_view transcript, const TranscriptMarkers& markers);

// Drops the first line and everything up to and including the last line holding the version
// marker, joins the rest with CR LF behind every line, stores it back and judges it.
bool StripToVersionLines(std::string& transcript, const TranscriptMarkers& markers);

// Whether a command asks for version lines: " -k" anywhere, ASCII case ignored.
bool CommandKeepsVersionLines(std::string_view command);

// The failure decision of a finished run. Cuts the transcript the way the error box shows it
// (the -k cut; a run failed only by the missing-file marker starts at that marker) and returns
// true when the run failed.
bool JudgeTranscript(std::string_view command, std::string& transcript, const TranscriptMarkers& markers);

}
