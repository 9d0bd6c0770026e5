#include "core/Listing.h"

#include <charconv>

namespace quillon {

LeadBytes LeadBytes::Cp936()
{
    LeadBytes t;
    for (unsigned b = 0x81; b <= 0xFE; ++b) t.Set(static_cast<unsigned char>(b));
    return t;
}

std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    const char* p = text.data();
    const char* end = p + text.size();
    const char* start = p;
    while (p < end) {
        const char c = *p;
        if (c == '\r' || c == '\n') {
            lines.emplace_back(start, static_cast<std::size_t>(p - start));
            ++p;
            if (c == '\r' && p < end && *p == '\n') ++p;
            start = p;
        } else {
            ++p;
        }
    }
    if (start < end) lines.emplace_back(start, static_cast<std::size_t>(end - start));
    return lines;
}

std::string_view TrimControls(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
    return s.substr(b, e - b);
}

namespace {

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool startsWithSemicolon(std::string_view line) { return !line.empty() && line[0] == ';'; }

}

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b, const LeadBytes& lead)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lead.IsLead(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
            ++i;
        } else if (asciiLower(a[i]) != asciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

ParsedListing ParseListing(std::string_view transcript, std::string_view readingLine, const LeadBytes& lead)
{
    ParsedListing out;
    std::vector<std::string_view> lines = SplitLines(transcript);
    if (!lines.empty()) {
        out.hasFirstLine = true;
        for (char c : lines.front())
            if (c != ';') out.statusText.push_back(c);
    }
    std::size_t first = 0, last = lines.size(); // the remaining lines are [first, last)
    while (first < last && startsWithSemicolon(lines[first])) ++first;
    if (first < last) ++first; // the header
    if (first < last && lines[first] == kListingSeparator) ++first;
    while (last > first && startsWithSemicolon(lines[last - 1])) --last;
    if (last > first && lines[last - 1] == kListingSeparator) --last;

    out.fileLines.reserve(last - first);
    bool readingLineDropped = false;
    for (std::size_t i = first; i < last; ++i) {
        if (!readingLineDropped && EqualsIgnoreAsciiCase(lines[i], readingLine, lead)) {
            readingLineDropped = true;
            continue;
        }
        out.fileLines.push_back(lines[i]);
    }
    return out;
}

std::size_t NameOffset(std::string_view path, const LeadBytes& lead)
{
    std::size_t offset = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(path[i]);
        if (lead.IsLead(c)) {
            ++i; // the trail byte may be 0x5C and is not a backslash
        } else if (c == '\\' || c == ':') {
            offset = i + 1;
        }
    }
    return offset;
}

bool ParseInt64(std::string_view text, std::int64_t& value)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) return false;
    // Accumulate as a negative number so that the smallest 64-bit value fits too.
    std::int64_t v = 0;
    constexpr std::int64_t lowest = INT64_MIN;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        const int d = c - '0';
        if (v < (lowest + d) / 10) return false;
        v = v * 10 - d;
    }
    if (!negative) {
        if (v == lowest) return false;
        v = -v;
    }
    value = v;
    return true;
}

std::string FormatSize(std::int64_t bytes, std::string_view decimalSeparator)
{
    struct Unit {
        std::int64_t divisor;
        const char* name;
    };
    static constexpr Unit units[] = {{1073741824, " GB"}, {1048576, " MB"}, {1024, " KB"}};
    char buf[48];
    auto decimal = [&buf](std::int64_t v) {
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        return std::string_view(buf, static_cast<std::size_t>(r.ptr - buf));
    };
    for (const Unit& u : units) {
        if (bytes < u.divisor) continue;
        std::int64_t whole = bytes / u.divisor;
        const std::int64_t rest = bytes % u.divisor;
        std::int64_t cents = (rest * 100 + u.divisor / 2) / u.divisor;
        if (cents == 100) {
            ++whole;
            cents = 0;
        }
        std::string out(decimal(whole));
        out += decimalSeparator;
        out.push_back(static_cast<char>('0' + cents / 10));
        out.push_back(static_cast<char>('0' + cents % 10));
        out += u.name;
        return out;
    }
    std::string out(decimal(bytes));
    out += " Byte(s)";
    return out;
}

ListingRow BuildRow(std::string_view line, const LeadBytes& lead, std::string_view decimalSeparator)
{
    auto field = [&](std::size_t from, std::size_t count) {
        return from < line.size() ? line.substr(from, count) : std::string_view();
    };
    ListingRow row;
    const std::string_view path = field(30, std::string_view::npos);
    const std::size_t cut = NameOffset(path, lead);
    row.name = TrimControls(path.substr(cut));
    row.folder = TrimControls(path.substr(0, cut));

    const std::string_view sizeField = TrimControls(field(0, 12));
    if (ParseInt64(sizeField, row.size))
        row.sizeText = FormatSize(row.size, decimalSeparator);
    else
        row.sizeText = sizeField;
    row.time = TrimControls(field(12, 18));
    return row;
}

namespace {

std::string quoted(std::string_view s)
{
    std::string out;
    out.reserve(s.size() + 2);
    out.push_back('"');
    out += s;
    out.push_back('"');
    return out;
}

std::string languageSwitch(int currentLangId, int userDefaultLangId)
{
    return currentLangId == userDefaultLangId ? std::string() : " -l" + std::to_string(currentLangId);
}

}

std::string UnpackerPath(std::string_view programFolder)
{
    return std::string(programFolder) + kUnpackerFileName;
}

std::string ListingCommand(std::string_view unpackerPath, int currentLangId, int userDefaultLangId,
                           std::string_view extraParams, std::string_view shortSetupPath)
{
    std::string cmd = quoted(unpackerPath) + languageSwitch(currentLangId, userDefaultLangId) + " -v -m";
    cmd += extraParams;
    cmd += " ";
    cmd += quoted(shortSetupPath);
    return cmd;
}

std::string UsageCommand(std::string_view unpackerPath, int currentLangId, int userDefaultLangId)
{
    return quoted(unpackerPath) + languageSwitch(currentLangId, userDefaultLangId);
}

std::string UsageColumnsToTabs(std::string text)
{
    for (std::size_t run : {8u, 6u, 4u, 3u}) {
        const std::string blanks(run, ' ');
        std::string out;
        out.reserve(text.size());
        std::size_t pos = 0;
        for (;;) {
            const std::size_t hit = text.find(blanks, pos);
            if (hit == std::string::npos) break;
            out.append(text, pos, hit - pos);
            out.push_back('\t');
            pos = hit + run;
        }
        out.append(text, pos, std::string::npos);
        text.swap(out);
    }
    return text;
}

std::string PrepareExtraParams(const std::string& typed, std::vector<std::string>& entries,
                               const LeadBytes& lead, ParamHistoryEdit* edit)
{
    if (edit) *edit = ParamHistoryEdit{};
    if (TrimControls(typed).empty()) return typed;

    std::size_t found = entries.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (EqualsIgnoreAsciiCase(entries[i], typed, lead)) {
            found = i;
            break;
        }
    }
    // The fixed empty entry stays at index 0 even when the list lost it.
    const std::size_t target = entries.empty() ? 0 : 1;
    if (found == entries.size()) {
        entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(target), typed);
        if (edit) edit->kind = ParamHistoryEdit::Insert;
    } else if (found != target) {
        std::string keep = std::move(entries[found]);
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(found));
        entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(target), std::move(keep));
        if (edit) {
            edit->kind = ParamHistoryEdit::Move;
            edit->from = static_cast<int>(found);
        }
    }
    return " " + typed;
}

namespace {

// The bytes of the extra parameters that make up a password. The text is cut into pieces at
// every blank or control character, quoted or not, and a piece is compared without its double
// quotes, so that no argument the unpacker could take for "-p" goes unnoticed: a piece that
// begins with "-p" holds its password behind the switch, a piece that is just "-p" gives the
// next piece as the password. The password runs to the end of the unpacker's argument, which
// goes on over blanks while a double quote is open; the quotes themselves are not counted.
std::vector<bool> PasswordBytes(std::string_view text)
{
    const std::size_t n = text.size();
    auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    std::vector<bool> openBefore(n + 1, false);
    for (std::size_t k = 0; k < n; ++k) openBefore[k + 1] = openBefore[k] != (text[k] == '"');
    auto argumentEnd = [&](std::size_t k) {
        while (k < n && !(isBlank(text[k]) && !openBefore[k])) ++k;
        return k;
    };
    std::vector<bool> secret(n, false);
    // Marks the argument that starts at `from`, less its first `skip` bytes; gives its end.
    auto mark = [&](std::size_t from, std::size_t skip) {
        const std::size_t end = argumentEnd(from);
        std::size_t seen = 0;
        for (std::size_t k = from; k < end; ++k)
            if (text[k] != '"' && seen++ >= skip) secret[k] = true;
        return end;
    };

    bool takeNext = false;
    std::size_t i = 0;
    while (i < n) {
        if (isBlank(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        std::string content;
        for (; end < n && !isBlank(text[end]); ++end)
            if (text[end] != '"') content += text[end];
        // Letter case is not trusted to tell a password apart: "-P" counts too.
        const bool dashP = content.size() >= 2 && content[0] == '-' && (content[1] == 'p' || content[1] == 'P');
        if (takeNext && !content.empty()) {
            takeNext = false;
            end = mark(i, 0);
        } else if (dashP && (content.size() > 2 || argumentEnd(i) > end)) {
            end = mark(i, 2);
        } else if (dashP) {
            takeNext = true;
        }
        i = end;
    }
    return secret;
}

}

bool HoldsPasswordSwitch(std::string_view extraParams)
{
    for (bool b : PasswordBytes(extraParams))
        if (b) return true;
    return false;
}

std::string MaskPasswordSwitches(std::string_view extraParams)
{
    std::string out(extraParams);
    const std::vector<bool> secret = PasswordBytes(extraParams);
    for (std::size_t i = 0; i < out.size(); ++i)
        if (secret[i]) out[i] = '*';
    return out;
}

}
