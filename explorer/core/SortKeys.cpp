#include "core/SortKeys.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string_view>

namespace quillon {

namespace {

int Sign(int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

template <typename T>
int Order(T a, T b) { return a > b ? 1 : a < b ? -1 : 0; }

}

DateFormat DateFormatOf(const std::string& shortDateFormat, const std::string& separator)
{
    DateFormat f;
    const auto y = shortDateFormat.find_first_of("yY");
    const auto m = shortDateFormat.find('M');
    const auto d = shortDateFormat.find_first_of("dD");
    if (m != std::string::npos && d != std::string::npos && m < d && (y == std::string::npos || m < y))
        f.order = DateFormat::MDY;
    else if (m != std::string::npos && d != std::string::npos && d < m && (y == std::string::npos || d < y))
        f.order = DateFormat::DMY;
    if (separator.size() == 1) f.separator = separator[0];
    return f;
}

namespace {

class Scanner {
public:
    explicit Scanner(const std::string& s) : s_(s) {}
    void Blanks()
    {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
    }
    bool Number(int& v, std::size_t maxDigits)
    {
        const std::size_t from = i_;
        v = 0;
        while (i_ < s_.size() && i_ - from < maxDigits && s_[i_] >= '0' && s_[i_] <= '9') v = v * 10 + (s_[i_++] - '0');
        return i_ > from && !(i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9');
    }
    bool Is(char c) const { return i_ < s_.size() && s_[i_] == c; }
    bool Take(char c)
    {
        if (!Is(c)) return false;
        ++i_;
        return true;
    }
    bool AtEnd() const { return i_ == s_.size(); }
    std::size_t Pos() const { return i_; }
    void Seek(std::size_t p) { i_ = p; }
    char Peek() const { return i_ < s_.size() ? s_[i_] : '\0'; }

private:
    const std::string& s_;
    std::size_t i_ = 0;
};

// Days from 1899-12-30 to the given civil date.
long long DaysFrom1899(int y, int m, int d)
{
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + 25569; // 1970-01-01 is day 25569
}

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && LeapYear(y) ? 29 : days[m - 1];
}

bool ReadTime(Scanner& in, double& fraction)
{
    int h = 0, mi = 0, sec = 0;
    if (!in.Number(h, 2) || !in.Take(':') || !in.Number(mi, 2)) return false;
    if (in.Take(':') && !in.Number(sec, 2)) return false;
    if (h > 23 || mi > 59 || sec > 59) return false;
    fraction = (h * 3600 + mi * 60 + sec) / 86400.0;
    return true;
}

bool ReadDate(Scanner& in, const DateFormat& format, double& days)
{
    int n[3] = {};
    char sep = 0;
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            const char c = in.Peek();
            const bool allowed = c == format.separator || c == '/' || c == '.' || c == '-';
            if (!allowed || (sep && c != sep)) return false;
            sep = c;
            in.Take(c);
        }
        if (!in.Number(n[k], 4)) return false;
    }
    int y = 0, m = 0, d = 0;
    switch (format.order) {
    case DateFormat::YMD: y = n[0]; m = n[1]; d = n[2]; break;
    case DateFormat::MDY: m = n[0]; d = n[1]; y = n[2]; break;
    case DateFormat::DMY: d = n[0]; m = n[1]; y = n[2]; break;
    }
    if (y < 100) y += y < 50 ? 2000 : 1900;
    if (m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return false;
    days = static_cast<double>(DaysFrom1899(y, m, d));
    return true;
}

}

bool ReadDateTimeText(const std::string& text, const DateFormat& format, double& value)
{
    Scanner in(text);
    in.Blanks();
    const std::size_t start = in.Pos();
    double days = 0, fraction = 0;
    if (ReadDate(in, format, days)) {
        in.Blanks();
        if (!in.AtEnd() && !ReadTime(in, fraction)) return false;
    } else {
        in.Seek(start);
        if (!ReadTime(in, fraction)) return false;
    }
    in.Blanks();
    if (!in.AtEnd()) return false;
    value = days + fraction;
    return true;
}

SortMode SortModeOf(int column)
{
    if (column == 1) return SortMode::Integer;
    if (column == 3) return SortMode::DateTime;
    return SortMode::Text;
}

int CompareSortKeys(const SortKey* a, const SortKey* b, int parameter, const SortState& state,
                    const SortCalls& calls)
{
    if (!a || !b || parameter < -1 || parameter > 3) return 0;
    int result = 0;
    switch (state.mode) {
    case SortMode::Text:
        result = Sign(calls.CompareText(a->text ? a->text : "", b->text ? b->text : ""));
        break;
    case SortMode::Integer:
        result = Order(a->size, b->size);
        break;
    case SortMode::DateTime: {
        // A text that does not read counts as the start of the date scale.
        double da = 0, db = 0;
        const bool readA = a->text && calls.ReadDateTime(a->text, da);
        const bool readB = b->text && calls.ReadDateTime(b->text, db);
        if (!readA) da = 0;
        if (!readB) db = 0;
        result = readA || readB ? Order(da, db) : 0;
        break;
    }
    }
    return state.descending[static_cast<std::size_t>(parameter + 1)] ? -result : result;
}

namespace {

// Ranks of values that compare by their own order; equal values share a rank.
template <typename T>
std::vector<std::uint32_t> RanksOfValues(const std::vector<T>& values)
{
    std::vector<std::uint32_t> order(values.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return values[a] < values[b]; });
    std::vector<std::uint32_t> ranks(values.size());
    std::uint32_t rank = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && values[order[i - 1]] < values[order[i]]) ++rank;
        ranks[order[i]] = rank;
    }
    return ranks;
}

// The distinct texts of the keys, in the order first met, and each key's index among them.
struct DistinctTexts {
    std::vector<const char*> texts;
    std::vector<std::size_t> lengths;
    std::vector<std::uint32_t> of;
};

std::uint64_t HashOf(const char* text, std::size_t length)
{
    std::uint64_t h = 14695981039346656037ull; // FNV-1a
    for (std::size_t i = 0; i < length; ++i) h = (h ^ static_cast<unsigned char>(text[i])) * 1099511628211ull;
    return h;
}

DistinctTexts Distinct(const std::vector<SortKey>& keys)
{
    // Open addressing in a table at most half full: no allocation per text.
    constexpr std::uint32_t kFree = 0xFFFFFFFFu;
    std::size_t size = 16;
    while (size < keys.size() * 2) size <<= 1;
    const std::size_t mask = size - 1;
    std::vector<std::uint32_t> slots(size, kFree);
    DistinctTexts d;
    d.of.reserve(keys.size());
    for (const SortKey& k : keys) {
        const char* text = k.text ? k.text : "";
        const std::size_t length = std::strlen(text);
        std::size_t at = static_cast<std::size_t>(HashOf(text, length)) & mask;
        while (slots[at] != kFree) {
            const std::uint32_t seen = slots[at];
            if (d.lengths[seen] == length && std::memcmp(d.texts[seen], text, length) == 0) break;
            at = (at + 1) & mask;
        }
        if (slots[at] == kFree) {
            slots[at] = static_cast<std::uint32_t>(d.texts.size());
            d.texts.push_back(text);
            d.lengths.push_back(length);
        }
        d.of.push_back(slots[at]);
    }
    return d;
}

// Ranks of sorted texts by the comparison itself, walking neighbours; false when two of them
// are out of its order.
bool RanksOfSorted(const std::vector<const char*>& texts, const std::vector<std::uint32_t>& order,
                   const SortCalls& calls, std::vector<std::uint32_t>& ranks)
{
    ranks.assign(texts.size(), 0);
    std::uint32_t rank = 0;
    for (std::size_t i = 1; i < order.size(); ++i) {
        const int c = calls.CompareText(texts[order[i - 1]], texts[order[i]]);
        if (c > 0) return false;
        if (c < 0) ++rank;
        ranks[order[i]] = rank;
    }
    return true;
}

// The texts in the order of their sort keys; false when a text has none. The keys lie in one
// buffer and sort by their first sixteen bytes as two numbers before the rest is looked at.
bool OrderBySortKeys(const std::vector<const char*>& texts, const SortCalls& calls, std::vector<std::uint32_t>& order)
{
    struct KeyRef {
        std::uint64_t head[2];
        std::size_t offset, length;
        std::uint32_t text;
    };
    std::vector<KeyRef> refs(texts.size());
    std::string buffer, key;
    buffer.reserve(texts.size() * 32);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!calls.TextSortKey(texts[i], key)) return false;
        KeyRef& r = refs[i];
        for (std::size_t b = 0; b < 16; ++b)
            r.head[b / 8] = (r.head[b / 8] << 8) | (b < key.size() ? static_cast<unsigned char>(key[b]) : 0u);
        r.offset = buffer.size();
        r.length = key.size();
        r.text = static_cast<std::uint32_t>(i);
        buffer += key;
    }
    std::sort(refs.begin(), refs.end(), [&](const KeyRef& a, const KeyRef& b) {
        if (a.head[0] != b.head[0]) return a.head[0] < b.head[0];
        if (a.head[1] != b.head[1]) return a.head[1] < b.head[1];
        return std::string_view(buffer.data() + a.offset, a.length) < std::string_view(buffer.data() + b.offset, b.length);
    });
    order.resize(texts.size());
    for (std::size_t i = 0; i < refs.size(); ++i) order[i] = refs[i].text;
    return true;
}

std::vector<std::uint32_t> TextRanks(const std::vector<const char*>& texts, const SortCalls& calls)
{
    std::vector<std::uint32_t> order;
    std::vector<std::uint32_t> ranks;
    // The sort keys put the texts in order cheaply; the comparison then only confirms neighbours.
    if (OrderBySortKeys(texts, calls, order) && RanksOfSorted(texts, order, calls, ranks)) return ranks;
    // Keys missing or out of the comparison's order: sort by the comparison itself (a merge
    // sort, which stays inside the range whatever the comparison answers).
    order.resize(texts.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return calls.CompareText(texts[a], texts[b]) < 0; });
    ranks.assign(texts.size(), 0);
    std::uint32_t rank = 0;
    for (std::size_t i = 1; i < order.size(); ++i) {
        if (calls.CompareText(texts[order[i - 1]], texts[order[i]]) != 0) ++rank;
        ranks[order[i]] = rank;
    }
    return ranks;
}

std::vector<std::uint32_t> DateRanks(const std::vector<const char*>& texts, const SortCalls& calls)
{
    // A text that does not read counts as the start of the date scale.
    std::vector<double> values(texts.size(), 0);
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (!calls.ReadDateTime(texts[i], values[i])) values[i] = 0;
    return RanksOfValues(values);
}

}

std::vector<std::uint32_t> SortRanks(const std::vector<SortKey>& keys, SortMode mode, const SortCalls& calls)
{
    if (mode == SortMode::Integer) {
        std::vector<std::int64_t> sizes(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) sizes[i] = keys[i].size;
        return RanksOfValues(sizes);
    }
    // Texts repeat (types, folders, times): each distinct one is read and ranked once.
    const DistinctTexts d = Distinct(keys);
    const std::vector<std::uint32_t> distinctRanks =
        mode == SortMode::Text ? TextRanks(d.texts, calls) : DateRanks(d.texts, calls);
    std::vector<std::uint32_t> ranks(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) ranks[i] = distinctRanks[d.of[i]];
    return ranks;
}

bool ClickColumn(SortState& state, int column, std::size_t rowCount, const std::array<std::string, 5>& plain,
                 std::array<std::string, 5>& captions, const SortMarks& marks,
                 const std::function<void(int parameter)>& sort)
{
    if (rowCount == 0 || column < 0 || column > 4) return false;
    captions = plain;
    state.mode = SortModeOf(column);
    if (sort) sort(column - 1);
    const std::size_t c = static_cast<std::size_t>(column);
    state.descending[c] = !state.descending[c];
    // Set now: the sort just done ran ascending.
    captions[c] = plain[c] + (state.descending[c] ? marks.ascending : marks.descending);
    return true;
}

}
