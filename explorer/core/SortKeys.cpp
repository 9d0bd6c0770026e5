#include "core/SortKeys.h"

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
