// The log pane's line limit over text that is written to the pane later and in one piece: what
// the pane would hold had each chunk been appended on its own, emptying the pane first whenever
// it showed at least the limit of lines.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// How the pane lays out one line (given without its line break): the lines it shows, and
// whether the last of them is empty.
struct LineLayout {
    int lines = 1;
    bool lastEmpty = false;
};

class LineMeasure {
public:
    virtual ~LineMeasure() = default;
    virtual LineLayout Layout(std::string_view line) = 0;
};

// What the pane holds since it was last emptied, as the limit counts it.
struct PaneLines {
    int ended = 0;    // lines shown for the lines that a CR LF ended
    std::string tail; // the last line, not ended yet
};

// Lines the pane shows: those of the ended lines, and those of the last one, an empty last
// line not counted.
int ShownLines(const PaneLines& pane, LineMeasure& measure);

// Appends text: each CR LF ends a line, also one whose CR came with the text before.
void AddText(PaneLines& pane, std::string_view text, LineMeasure& measure);

// Text for the pane in the order it came. A chunk of output is under the line limit: the pane
// is emptied before it when it shows at least maxLines lines. Other text is appended as it is.
struct LogEntry {
    std::string text;
    bool limited = false;
    int maxLines = 0;
};

// The entries applied one by one to a pane that holds `pane`: the last entry before which the
// pane is emptied (npos: none), and what the pane holds after them all.
struct LogPlan {
    std::size_t lastClear = std::string::npos;
    PaneLines after;
};
LogPlan PlanLogEntries(const PaneLines& pane, const std::vector<LogEntry>& entries, LineMeasure& measure);

}
