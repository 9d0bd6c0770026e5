// The listing parser and the row builder on any transcript, with the Chinese code page's lead
// bytes: file lines are lines of the transcript, and every row's name and folder are pieces of
// its path field.
#include "core/Listing.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string transcript(reinterpret_cast<const char*>(data), size);
    const quillon::LeadBytes lead = quillon::LeadBytes::Cp936();
    const auto lines = quillon::SplitLines(transcript);
    const quillon::ParsedListing parsed = quillon::ParseListing(transcript, "x y", lead);
    if (parsed.fileLines.size() > lines.size()) std::abort();
    for (std::string_view line : parsed.fileLines) {
        if (line.data() < transcript.data() || line.data() + line.size() > transcript.data() + transcript.size())
            std::abort();
        const quillon::ListingRow row = quillon::BuildRow(line, lead, ".");
        const std::string_view path = line.size() > 30 ? line.substr(30) : std::string_view();
        if (path.find(row.name) == std::string_view::npos) std::abort();
        if (path.find(row.folder) == std::string_view::npos) std::abort();
    }
    std::int64_t v = 0;
    if (quillon::ParseInt64(transcript, v)) (void)quillon::FormatSize(v, ",");
    (void)quillon::UsageColumnsToTabs(transcript);
    (void)quillon::MaskPasswordSwitches(transcript);
    return 0;
}
