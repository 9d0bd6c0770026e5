#include "core/LogLines.h"

namespace quillon {

int ShownLines(const PaneLines& pane, LineMeasure& measure)
{
    if (pane.tail.empty()) return pane.ended;
    const LineLayout last = measure.Layout(pane.tail);
    return pane.ended + last.lines - (last.lastEmpty ? 1 : 0);
}

void AddText(PaneLines& pane, std::string_view text, LineMeasure& measure)
{
    // A CR that ended the tail may pair with an LF that starts the text.
    std::size_t from = pane.tail.empty() ? 0 : pane.tail.size() - 1;
    pane.tail.append(text.data(), text.size());
    std::size_t start = 0;
    for (std::size_t at = pane.tail.find("\r\n", from); at != std::string::npos; at = pane.tail.find("\r\n", from)) {
        pane.ended += measure.Layout(std::string_view(pane.tail).substr(start, at - start)).lines;
        start = at + 2;
        from = start;
    }
    pane.tail.erase(0, start);
}

LogPlan PlanLogEntries(const PaneLines& pane, const std::vector<LogEntry>& entries, LineMeasure& measure)
{
    LogPlan plan;
    plan.after = pane;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LogEntry& e = entries[i];
        if (e.limited && ShownLines(plan.after, measure) >= e.maxLines) {
            plan.after = PaneLines{};
            plan.lastClear = i;
        }
        AddText(plan.after, e.text, measure);
    }
    return plan;
}

}
