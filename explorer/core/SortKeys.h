// Sorting the file list by a clicked column: which comparison a column takes, the comparison of
// two rows' keys, and the direction and caption marks that every click flips.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quillon {

enum class SortMode { Text, Integer, DateTime };

// Lives as long as the program; a new listing leaves it as it is.
struct SortState {
    SortMode mode = SortMode::Text;
    std::array<bool, 5> descending{}; // the next sort of that column runs descending
};

// Integer for the size column (1), date-time for the time column (3), text for the others.
SortMode SortModeOf(int column);

// One row's key for the clicked column: its text (the caption or a sub-item, "" when the row
// has none) and, for the size column, the 64-bit size.
struct SortKey {
    const char* text = "";
    std::int64_t size = 0;
};

// The comparisons the system makes by the user's locale and regional settings.
class SortCalls {
public:
    virtual ~SortCalls() = default;
    // Case-sensitive comparison of two ANSI texts; only the sign counts.
    virtual int CompareText(const char* a, const char* b) const = 0;
    // A date and time read from text; false when the text does not read.
    virtual bool ReadDateTime(const char* text, double& value) const = 0;
    // The locale's sort key of a text, whose byte order is meant to follow CompareText; false
    // when there is none. Ranks check the order the keys give against CompareText.
    virtual bool TextSortKey(const char* /*text*/, std::string& /*key*/) const { return false; }
};

// How the user's regional settings write a date: the order of its fields and the separator.
struct DateFormat {
    enum Order { YMD, MDY, DMY } order = YMD;
    char separator = '/';
};

// The field order of a short-date format such as "yyyy/M/d" or "dd.MM.yyyy".
DateFormat DateFormatOf(const std::string& shortDateFormat, const std::string& separator);

// Reads "date", "date time" or "time": the date as three numbers in the format's order,
// separated by its separator, "/", "." or "-" (the unpacker writes "2009.12.20 11:59" whatever
// the settings say); the time as h:mm or h:mm:ss. A year below 100 lies in 1950 to 2049.
// value: days since 1899-12-30 plus the time as the fraction of a day, growing with the date.
bool ReadDateTimeText(const std::string& text, const DateFormat& format, double& value);

// The comparison handed to the list's sort; parameter is the clicked column's index minus 1.
// A missing row (null) compares equal to anything.
int CompareSortKeys(const SortKey* a, const SortKey* b, int parameter, const SortState& state,
                    const SortCalls& calls);

// Each row's place in the ascending order of CompareSortKeys for a column of this mode: rows
// whose keys compare equal share a rank, and a row's rank is below another's exactly when its
// key compares below. Each distinct key is read (sort key, date) once, so a sort compares two
// integers per step.
std::vector<std::uint32_t> SortRanks(const std::vector<SortKey>& keys, SortMode mode, const SortCalls& calls);

// Two rows compared by their ranks, the column's direction applied: the same result as
// CompareSortKeys of their keys. A row without a rank compares equal to anything.
inline int CompareRanks(const std::vector<std::uint32_t>& ranks, std::int64_t a, std::int64_t b, bool descending)
{
    const auto n = static_cast<std::int64_t>(ranks.size());
    if (a < 0 || b < 0 || a >= n || b >= n) return 0;
    const std::uint32_t ra = ranks[static_cast<std::size_t>(a)], rb = ranks[static_cast<std::size_t>(b)];
    const int result = ra > rb ? 1 : ra < rb ? -1 : 0;
    return descending ? -result : result;
}

// The marks appended to the sorted column's caption (in the ANSI code page in use).
struct SortMarks {
    std::string ascending;  // " △"
    std::string descending; // " ▽"
};

// A click on column `column` of a list with rowCount rows: every caption becomes plain, the
// rows are sorted (sort is called with the parameter column - 1 while state holds the mode and
// the direction), the column's direction flips and its caption gets the mark of the sort just
// done. An empty list, or a column outside 0..4, changes nothing; the result says whether it
// sorted.
bool ClickColumn(SortState& state, int column, std::size_t rowCount, const std::array<std::string, 5>& plain,
                 std::array<std::string, 5>& captions, const SortMarks& marks,
                 const std::function<void(int parameter)>& sort);

}
