#include "core/LogLines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace quillon;

namespace {

// A pane that shows `width` bytes a line and wraps the rest.
class WrapAt : public LineMeasure {
public:
    explicit WrapAt(int width) : width_(width) {}
    LineLayout Layout(std::string_view line) override
    {
        const int n = static_cast<int>(line.size());
        return LineLayout{n == 0 ? 1 : (n + width_ - 1) / width_, false};
    }

private:
    int width_;
};

// The same count over a whole text, written without the model: lines between CR LFs, each
// taking ceil(length / width) lines (an empty one takes one), an empty last line not counted.
int ShownInText(const std::string& text, int width)
{
    int shown = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find("\r\n", start);
        const std::size_t length = (at == std::string::npos ? text.size() : at) - start;
        if (at == std::string::npos) {
            if (length > 0) shown += (static_cast<int>(length) + width - 1) / width;
            return shown;
        }
        shown += length == 0 ? 1 : (static_cast<int>(length) + width - 1) / width;
        start = at + 2;
    }
}

// The pane as the runner filled it before: each entry on its own, the limit tested on the text.
std::string OneByOne(std::string pane, const std::vector<LogEntry>& entries, int width)
{
    for (const LogEntry& e : entries) {
        if (e.limited && ShownInText(pane, width) >= e.maxLines) pane.clear();
        pane += e.text;
    }
    return pane;
}

std::string Written(const std::string& pane, const std::vector<LogEntry>& entries, const LogPlan& plan)
{
    std::string text = plan.lastClear == std::string::npos ? pane : std::string();
    for (std::size_t i = plan.lastClear == std::string::npos ? 0 : plan.lastClear; i < entries.size(); ++i)
        text += entries[i].text;
    return text;
}

PaneLines ModelOf(const std::string& text, LineMeasure& measure)
{
    PaneLines p;
    AddText(p, text, measure);
    return p;
}

// Output cut into reads of any length: CR LF pairs split between reads, empty and long lines.
std::vector<LogEntry> Chunks(std::mt19937& random, const std::string& output, int maxLines)
{
    std::vector<LogEntry> entries;
    std::size_t at = 0;
    while (at < output.size()) {
        const std::size_t n = std::uniform_int_distribution<std::size_t>(1, 40)(random);
        entries.push_back(LogEntry{output.substr(at, n), true, maxLines});
        at += n;
    }
    return entries;
}

std::string Output(std::mt19937& random, int lines)
{
    std::string out;
    for (int i = 0; i < lines; ++i) {
        const int length = std::uniform_int_distribution<int>(0, 9)(random) == 0 ? 0 : std::uniform_int_distribution<int>(1, 35)(random);
        out += std::string(static_cast<std::size_t>(length), static_cast<char>('a' + i % 26)) + "\r\n";
    }
    return out + "end";
}

}

TEST(LogLines, ShownLinesOfAText)
{
    WrapAt measure(10);
    struct Row {
        const char* name;
        std::string text;
        int shown;
    } rows[] = {
        {"empty", "", 0},
        {"one line", "a", 1},
        {"an empty last line is not counted", "a\r\n", 1},
        {"an empty line inside is", "a\r\n\r\nb\r\n", 3},
        {"a long line wraps", std::string(25, 'w') + "\r\nx", 4},
        {"a lone CR or LF ends no line", "a\rb\nc", 1},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ShownLines(ModelOf(r.text, measure), measure), r.shown) << r.name;
        EXPECT_EQ(ShownInText(r.text, 10), r.shown) << r.name << " (the reference)";
    }
}

TEST(LogLines, CrLfSplitBetweenTwoTexts)
{
    WrapAt measure(10);
    PaneLines p = ModelOf("abc\r", measure);
    EXPECT_EQ(p.ended, 0);
    AddText(p, "\nde", measure);
    EXPECT_EQ(p.ended, 1);
    EXPECT_EQ(p.tail, "de");
}

TEST(LogLines, PlanGivesWhatChunksOneByOneGive)
{
    struct Row {
        const char* name;
        std::string pane;
        int width, maxLines, lines;
    } rows[] = {
        {"an empty pane, short lines", "", 1000, 50, 400},
        {"lines that wrap", "", 12, 30, 300},
        {"a pane already past the limit", std::string(60, 'x') + "\r\n", 10, 5, 40},
        {"a pane ending inside a line", "prompt: abc", 10, 20, 120},
        {"a limit of one line", "", 8, 1, 30},
        {"no limit reached", "", 1000, 100000, 200},
    };
    std::mt19937 random(8);
    for (const Row& r : rows) {
        for (int round = 0; round < 20; ++round) {
            const std::string output = Output(random, r.lines);
            std::vector<LogEntry> entries = Chunks(random, output, r.maxLines);
            // The command line of a run goes in without the limit.
            entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(entries.size() / 2),
                           LogEntry{"command: x.exe -v\r\n", false, 0});
            WrapAt measure(r.width);
            const LogPlan plan = PlanLogEntries(ModelOf(r.pane, measure), entries, measure);
            const std::string expected = OneByOne(r.pane, entries, r.width);
            ASSERT_EQ(Written(r.pane, entries, plan), expected) << r.name << ", round " << round;
            EXPECT_EQ(ShownLines(plan.after, measure), ShownInText(expected, r.width)) << r.name << ", round " << round;
        }
    }
}

TEST(LogLines, ExactlyTheLimitEmptiesThePaneBeforeTheNextChunk)
{
    WrapAt measure(100);
    const std::vector<LogEntry> entries = {
        {"one\r\n", true, 3}, {"two\r\n", true, 3}, {"three\r\n", true, 3}, {"four\r\n", true, 3}};
    const LogPlan plan = PlanLogEntries(ModelOf("command\r\n", measure), entries, measure);
    EXPECT_EQ(plan.lastClear, 2u) << "three lines shown before \"three\": emptied";
    EXPECT_EQ(Written("command\r\n", entries, plan), "three\r\nfour\r\n");
}
