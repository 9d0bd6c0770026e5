// Runs the outside unpacker hidden, collects what it prints through one pipe and judges it.
#pragma once
#include "core/RunState.h"
#include "win/language/TextIds.h"

#include <string>

namespace quillon {

// What a run needs from the window that starts it.
class RunnerHost {
public:
    virtual ~RunnerHost() = default;

    // The flags of the run: it starts and finishes there, and learns there whether it was asked
    // to end.
    virtual RunFlags& Flags() = 0;

    // All pending window messages of the thread (the only place where the window stays live).
    virtual void ProcessMessages() = 0;

    // The log pane.
    virtual void AppendLog(const std::string& text) = 0;
    virtual int LogLineCount() = 0; // as the pane shows them: wrapped, an empty last line not counted
    virtual void ClearLog() = 0;
    virtual void ScrollLogToBottom() = 0;
    // One chunk of output for the log pane: emptied first when it shows at least LogMaxLine()
    // lines, then the chunk appended and the pane scrolled to its bottom. A host may hold
    // chunks back and write them later, leaving the pane as these steps would.
    virtual void LogChunk(const std::string& chunk);

    // Language texts and the error box (LangText and ShowMessageText for the main window).
    virtual std::string Text(TextId id) = 0;
    virtual void ShowMessage(const std::string& text, unsigned flags) = 0;

    // The log pane's line limit (settings key LogMaxLine).
    virtual int LogMaxLine() = 0;
};

// Starts the command, reads its output until it ends and the pipe is empty, and returns the
// transcript (OEM converted to ANSI). Empty when the pipe or the process cannot be made, when
// the transcript shows a failure (reported in a box), when the run was asked to end (no box;
// the ask stays set for the caller to see) or when another run is still going (nothing is
// started).
// loggedCommand is what the log shows behind TextId::Command; empty means the command itself.
std::string RunUnpacker(RunnerHost& host, const std::string& command, bool showInLog,
                        const std::string& loggedCommand = std::string());

}
