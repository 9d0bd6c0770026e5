// Parsing a 200,000-line listing and building its rows, against a plain split of the same text
// into lines, measured in one run. Prints the time ratio (the goal: at most 4).
#include "core/Listing.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace quillon;

namespace {

std::string makeListing(int files)
{
    const char* folders[] = {"{app}\\", "{app}\\bin\\", "{app}\\\xD6\xD0\xCE\xC4\\", "{tmp}\\", "{sys}\\"};
    // The third name's last character ends in byte 0x5C, the backslash, so finding the folder's
    // end takes lead-byte awareness.
    const char* names[] = {"readme.txt", "setup.dll", "\xCE\xC4\xBC\xFE\xD5\x5C.dat", "icon.ico", "main.exe"};
    std::string t = "; Version detected: 5505 (Unicode)\r\nSize        Time              Filename\r\n";
    t += std::string(53, '-') + "\r\n";
    char line[256];
    for (int i = 0; i < files; ++i) {
        std::snprintf(line, sizeof line, "%12d  2009.05.12 10:%02d  %s%d_%s\r\n", (i * 7919) % 90000000, i % 60,
                      folders[i % 5], i, names[(i / 5) % 5]);
        t += line;
    }
    t += std::string(53, '-') + "\r\n; " + std::to_string(files) + " files\r\n";
    return t;
}

// Keeps the least time, since other load can only lengthen a run. The time includes freeing
// whatever f builds.
template <typename F>
double bestOf(int runs, F f)
{
    double best = 1e300;
    for (int r = 0; r < runs; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        const auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double>(t1 - t0).count());
    }
    return best;
}

}

int main()
{
    const int lines = 200000;
    const std::string text = makeListing(lines);
    const LeadBytes lead = LeadBytes::Cp936();
    // Fed by both measurements and printed at the end, so the compiler cannot drop their work as
    // unused.
    std::size_t sink = 0;

    // The plain split: the text into a list of line strings.
    const double split = bestOf(7, [&] {
        std::vector<std::string> out;
        std::size_t start = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r' || text[i] == '\n') {
                out.emplace_back(text, start, i - start);
                // Steps over the LF of a CRLF pair; otherwise each pair would add an empty line.
                if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
                start = i + 1;
            }
        }
        if (start < text.size()) out.emplace_back(text, start);
        sink += out.size();
    });

    const double parse = bestOf(7, [&] {
        const ParsedListing parsed = ParseListing(text, "x", lead);
        std::vector<ListingRow> rows;
        rows.reserve(parsed.fileLines.size());
        for (std::string_view l : parsed.fileLines) rows.push_back(BuildRow(l, lead, "."));
        // back() needs at least one row, so the line count must stay above zero.
        sink += rows.size() + rows.back().name.size();
    });

    std::printf("listing of %d lines (%zu bytes)\n", lines, text.size());
    std::printf("plain split into line strings: %.1f ms\n", split * 1e3);
    std::printf("parse and build rows:          %.1f ms\n", parse * 1e3);
    std::printf("ratio parse/split: %.2f (goal <= 4.00)   [%zu]\n", parse / split, sink % 10);
    // The goal is only printed: a ratio above it still exits with 0.
    return 0;
}
