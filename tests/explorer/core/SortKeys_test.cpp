#include "core/SortKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace quillon;

namespace {

// Byte order for texts; dates read as "yyyy-mm-dd hh:mm" only.
class FakeCalls : public SortCalls {
public:
    int CompareText(const char* a, const char* b) const override { return std::strcmp(a, b) * 7; }
    bool ReadDateTime(const char* text, double& value) const override
    {
        int y, mo, d, h, mi;
        char tail;
        if (std::sscanf(text, "%4d-%2d-%2d %2d:%2d%c", &y, &mo, &d, &h, &mi, &tail) != 5) return false;
        value = ((y * 12.0 + mo) * 31 + d) + (h * 60 + mi) / 1440.0;
        return true;
    }
};

const std::int64_t kGiB = 1024LL * 1024 * 1024;

SortState Mode(SortMode m, int descendingColumn = -1)
{
    SortState s;
    s.mode = m;
    if (descendingColumn >= 0) s.descending[static_cast<size_t>(descendingColumn)] = true;
    return s;
}

const SortMarks kMarks{" up", " down"};
const std::array<std::string, 5> kPlain{"Name", "Size", "Type", "Time", "Path"};

}

TEST(SortKeys, ModeOfEachColumn)
{
    EXPECT_EQ(SortModeOf(0), SortMode::Text);
    EXPECT_EQ(SortModeOf(1), SortMode::Integer);
    EXPECT_EQ(SortModeOf(2), SortMode::Text);
    EXPECT_EQ(SortModeOf(3), SortMode::DateTime);
    EXPECT_EQ(SortModeOf(4), SortMode::Text);
}

TEST(SortKeys, Compare)
{
    struct Row {
        const char* name;
        SortKey a, b;
        int parameter;
        SortState state;
        int expected;
    };
    const Row rows[] = {
        {"3 GiB after 1 KiB ascending", {"", 3 * kGiB}, {"", 1024}, 0, Mode(SortMode::Integer), 1},
        {"1 KiB before 3 GiB ascending", {"", 1024}, {"", 3 * kGiB}, 0, Mode(SortMode::Integer), -1},
        {"sizes differing only above 32 bits", {"", 4 * kGiB}, {"", 0}, 0, Mode(SortMode::Integer), 1},
        {"sizes whose difference overflows an int", {"", 0}, {"", 5 * kGiB + 7}, 0, Mode(SortMode::Integer), -1},
        {"equal sizes", {"", 77}, {"", 77}, 0, Mode(SortMode::Integer), 0},
        {"size descending", {"", 3 * kGiB}, {"", 1024}, 0, Mode(SortMode::Integer, 1), -1},
        {"text gives the sign only", {"b", 0}, {"a", 0}, -1, Mode(SortMode::Text), 1},
        {"text equal", {"a", 0}, {"a", 0}, 3, Mode(SortMode::Text), 0},
        {"text descending by its own column", {"a", 0}, {"b", 0}, 1, Mode(SortMode::Text, 2), 1},
        {"another column's direction does not count", {"a", 0}, {"b", 0}, 1, Mode(SortMode::Text, 3), -1},
        {"dates in order", {"2010-05-01 10:00", 0}, {"2010-05-01 09:59", 0}, 2, Mode(SortMode::DateTime), 1},
        {"unreadable dates compare equal", {"yesterday", 0}, {"01.02.03", 0}, 2, Mode(SortMode::DateTime), 0},
        {"an unreadable date before a real one", {"??", 0}, {"1999-01-01 00:00", 0}, 2, Mode(SortMode::DateTime), -1},
        {"a real date after an unreadable one", {"1999-01-01 00:00", 0}, {"", 0}, 2, Mode(SortMode::DateTime), 1},
        {"dates descending", {"2010-05-01 10:00", 0}, {"2011-05-01 10:00", 0}, 2, Mode(SortMode::DateTime, 3), 1},
    };
    FakeCalls calls;
    for (const Row& r : rows) EXPECT_EQ(CompareSortKeys(&r.a, &r.b, r.parameter, r.state, calls), r.expected) << r.name;
}

TEST(SortKeys, MissingRowOrParameterComparesEqual)
{
    FakeCalls calls;
    SortKey k{"x", 5};
    const SortState s = Mode(SortMode::Integer, 1);
    EXPECT_EQ(CompareSortKeys(nullptr, &k, 0, s, calls), 0);
    EXPECT_EQ(CompareSortKeys(&k, nullptr, 0, s, calls), 0);
    EXPECT_EQ(CompareSortKeys(&k, &k, 7, s, calls), 0);
}

TEST(SortKeys, ColumnTwoThenZeroThenTwoAgain)
{
    SortState state;
    std::array<std::string, 5> captions = kPlain;
    std::vector<std::pair<int, bool>> sorts; // parameter and the direction the sort used

    auto click = [&](int column) {
        return ClickColumn(state, column, 3, kPlain, captions, kMarks, [&](int p) {
            sorts.emplace_back(p, state.descending[static_cast<size_t>(p + 1)]);
            EXPECT_EQ(state.mode, SortModeOf(column)) << "the mode is set before the sort";
        });
    };
    ASSERT_TRUE(click(2));
    EXPECT_EQ(captions, (std::array<std::string, 5>{"Name", "Size", "Type up", "Time", "Path"}));
    ASSERT_TRUE(click(0));
    EXPECT_EQ(captions, (std::array<std::string, 5>{"Name up", "Size", "Type", "Time", "Path"}));
    ASSERT_TRUE(click(2));
    EXPECT_EQ(captions, (std::array<std::string, 5>{"Name", "Size", "Type down", "Time", "Path"}));
    ASSERT_TRUE(click(2));
    EXPECT_EQ(captions[2], "Type up") << "a third click sorts ascending again";
    EXPECT_EQ(sorts, (std::vector<std::pair<int, bool>>{{1, false}, {-1, false}, {1, true}, {1, false}}));
}

TEST(SortKeys, ClickOnAnEmptyListChangesNothing)
{
    SortState state;
    state.mode = SortMode::DateTime;
    std::array<std::string, 5> captions = {"Name up", "Size", "Type", "Time", "Path"};
    bool sorted = false;
    EXPECT_FALSE(ClickColumn(state, 1, 0, kPlain, captions, kMarks, [&](int) { sorted = true; }));
    EXPECT_FALSE(sorted);
    EXPECT_EQ(captions[0], "Name up") << "no mark removed";
    EXPECT_EQ(state.mode, SortMode::DateTime);
    EXPECT_EQ(state.descending, (std::array<bool, 5>{})) << "no direction flipped";
    EXPECT_FALSE(ClickColumn(state, 5, 3, kPlain, captions, kMarks, nullptr)) << "no such column";
}

TEST(SortKeys, SortingRowsBySizeAndDescendingAfterwards)
{
    // The list's sort calls the comparison; the second click reverses the order.
    struct R {
        SortKey key;
        const char* name;
    };
    std::vector<R> rows = {{{"", 3 * kGiB}, "big"}, {{"", 1024}, "small"}, {{"", 0}, "empty"}, {{"", 5 * kGiB}, "huge"}};
    SortState state;
    std::array<std::string, 5> captions = kPlain;
    FakeCalls calls;
    auto sortRows = [&](int p) {
        std::stable_sort(rows.begin(), rows.end(), [&](const R& a, const R& b) {
            return CompareSortKeys(&a.key, &b.key, p, state, calls) < 0;
        });
    };
    auto names = [&] {
        std::string s;
        for (const R& r : rows) s += std::string(r.name) + " ";
        return s;
    };
    ClickColumn(state, 1, rows.size(), kPlain, captions, kMarks, sortRows);
    EXPECT_EQ(names(), "empty small big huge ");
    EXPECT_EQ(captions[1], "Size up");
    ClickColumn(state, 1, rows.size(), kPlain, captions, kMarks, sortRows);
    EXPECT_EQ(names(), "huge big small empty ");
    EXPECT_EQ(captions[1], "Size down");
}

TEST(SortKeys, DateFormatOfTheRegionalSettings)
{
    struct Row {
        const char* format;
        const char* separator;
        DateFormat::Order order;
        char sep;
    };
    const Row rows[] = {
        {"yyyy/M/d", "/", DateFormat::YMD, '/'},
        {"M/d/yyyy", "/", DateFormat::MDY, '/'},
        {"dd.MM.yyyy", ".", DateFormat::DMY, '.'},
        {"d-MMM-yy", "-", DateFormat::DMY, '-'},
        {"yyyy-MM-dd", "", DateFormat::YMD, '/'},
        {"", "/", DateFormat::YMD, '/'},
    };
    for (const Row& r : rows) {
        const DateFormat f = DateFormatOf(r.format, r.separator);
        EXPECT_EQ(f.order, r.order) << r.format;
        EXPECT_EQ(f.separator, r.sep) << r.format;
    }
}

TEST(SortKeys, ReadDateTimeText)
{
    const DateFormat ymd{DateFormat::YMD, '/'};
    const DateFormat dmy{DateFormat::DMY, '.'};
    const DateFormat mdy{DateFormat::MDY, '/'};
    struct Row {
        const char* name;
        const char* text;
        DateFormat format;
        bool reads;
        double value;
    };
    const Row rows[] = {
        {"the unpacker's form", "2009.12.20 11:59", ymd, true, 40167 + (11 * 60 + 59) / 1440.0},
        {"the settings' separator", "2009/12/20", ymd, true, 40167},
        {"with seconds", "2009-12-20 11:59:30", ymd, true, 40167 + (11 * 3600 + 59 * 60 + 30) / 86400.0},
        {"day first", "20.12.2009 00:00", dmy, true, 40167},
        {"month first", "12/20/2009", mdy, true, 40167},
        {"the scale's start", "1899/12/30", ymd, true, 0},
        {"leap day", "2008.02.29", ymd, true, 39507},
        {"a time alone", "12:00", ymd, true, 0.5},
        {"blanks around", "  2009.12.20  ", ymd, true, 40167},
        {"two-digit year", "09.12.20", ymd, true, 40167},
        {"no leap day", "2009.02.29", ymd, false, 0},
        {"month 13", "2009.13.01", ymd, false, 0},
        {"hour 24", "2009.12.20 24:00", ymd, false, 0},
        {"mixed separators", "2009.12/20", ymd, false, 0},
        {"words", "n/a", ymd, false, 0},
        {"empty", "", ymd, false, 0},
        {"trailing text", "2009.12.20 11:59 x", ymd, false, 0},
        {"two fields only", "2009.12", ymd, false, 0},
    };
    for (const Row& r : rows) {
        double v = -1;
        EXPECT_EQ(ReadDateTimeText(r.text, r.format, v), r.reads) << r.name;
        if (r.reads) {
            EXPECT_NEAR(v, r.value, 1e-9) << r.name;
        }
    }
}

namespace {

// Letters compare first without case, then lower case before upper case; '-' is ignored unless
// the texts are otherwise equal, and '~' always: texts of other bytes can compare equal. The
// counters say how often each key was asked for.
class CollatingCalls : public FakeCalls {
public:
    enum Keys { Agreeing, Disagreeing, None } keys = Agreeing;
    mutable int sortKeysAsked = 0, comparisons = 0, datesRead = 0;

    int CompareText(const char* a, const char* b) const override
    {
        ++comparisons;
        const std::string ka = Key(a), kb = Key(b);
        return ka < kb ? -3 : ka > kb ? 5 : 0;
    }
    bool TextSortKey(const char* text, std::string& key) const override
    {
        ++sortKeysAsked;
        if (keys == None) return false;
        key = keys == Agreeing ? Key(text) : std::string(text);
        return true;
    }
    bool ReadDateTime(const char* text, double& value) const override
    {
        ++datesRead;
        return FakeCalls::ReadDateTime(text, value);
    }

private:
    static std::string Key(const char* t)
    {
        std::string primary, tertiary, dashes;
        for (const char* p = t; *p; ++p) {
            const char c = *p;
            if (c == '~') continue;
            if (c == '-') {
                dashes += '1';
                continue;
            }
            dashes += '0';
            primary += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            tertiary += c >= 'A' && c <= 'Z' ? '1' : '0';
        }
        return primary + '\x01' + tertiary + '\x01' + dashes;
    }
};

const char* Shown(const char* text) { return text ? text : "(none)"; }

// Every pair of rows: their ranks say what CompareSortKeys says, in both directions.
void ExpectRanksFollowTheComparison(const std::vector<SortKey>& keys, SortMode mode, const SortCalls& calls,
                                    const std::string& name)
{
    const std::vector<std::uint32_t> ranks = SortRanks(keys, mode, calls);
    ASSERT_EQ(ranks.size(), keys.size()) << name;
    const int parameter = mode == SortMode::Integer ? 0 : mode == SortMode::DateTime ? 2 : -1;
    for (bool descending : {false, true}) {
        SortState state = Mode(mode, descending ? parameter + 1 : -1);
        for (std::size_t a = 0; a < keys.size(); ++a)
            for (std::size_t b = 0; b < keys.size(); ++b)
                EXPECT_EQ(CompareRanks(ranks, static_cast<std::int64_t>(a), static_cast<std::int64_t>(b), descending),
                          CompareSortKeys(&keys[a], &keys[b], parameter, state, calls))
                    << name << ": rows " << a << " (" << Shown(keys[a].text) << ") and " << b << " ("
                    << Shown(keys[b].text) << ")" << (descending ? ", descending" : "");
    }
}

std::vector<SortKey> TextKeys(const std::vector<const char*>& texts)
{
    std::vector<SortKey> keys;
    for (const char* t : texts) keys.push_back(SortKey{t, 0});
    return keys;
}

const std::vector<const char*> kTrickyTexts = {
    "b", "a", "B", "A", "ab", "aB", "Ab", "a-b", "-ab", "ab-", "a", "", "co-op", "coop", "Coop", "b", "",
    "\xCE\xC4\xBC\xFE", "\xD6\xD0\xCE\xC4", "\xCE\xC4\xBC\xFE", "a.b", "a_b", "a b", "10", "9", nullptr,
    "a~b", "~ab", "ab~~",
};

}

TEST(SortRanks, TextRanksFollowTheComparisonWhateverTheSortKeys)
{
    struct Row {
        const char* name;
        CollatingCalls::Keys keys;
    } rows[] = {
        {"sort keys in the comparison's order", CollatingCalls::Agreeing},
        {"sort keys in another order: the comparison decides", CollatingCalls::Disagreeing},
        {"no sort keys", CollatingCalls::None},
    };
    for (const Row& r : rows) {
        CollatingCalls calls;
        calls.keys = r.keys;
        ExpectRanksFollowTheComparison(TextKeys(kTrickyTexts), SortMode::Text, calls, r.name);
    }
}

TEST(SortRanks, EachDistinctTextIsReadOnce)
{
    std::vector<const char*> texts;
    for (int i = 0; i < 300; ++i) texts.push_back(i % 3 == 0 ? "{app}\\" : i % 3 == 1 ? "{app}\\Bin\\" : "{tmp}\\");
    texts.push_back("{app}\\bin\\");
    CollatingCalls calls;
    const std::vector<std::uint32_t> ranks = SortRanks(TextKeys(texts), SortMode::Text, calls);
    EXPECT_EQ(calls.sortKeysAsked, 4) << "one sort key per distinct text";
    EXPECT_EQ(calls.comparisons, 3) << "agreeing keys need the comparison only for neighbours";
    EXPECT_EQ(ranks[0], 0u);
    EXPECT_EQ(ranks[300], 1u) << "lower case before upper case";
    EXPECT_EQ(ranks[1], 2u);
    EXPECT_EQ(ranks[2], 3u);

    CollatingCalls dates;
    std::vector<const char*> times(500, "2010-05-01 10:00");
    times.push_back("n/a");
    SortRanks(TextKeys(times), SortMode::DateTime, dates);
    EXPECT_EQ(dates.datesRead, 2) << "one reading per distinct time";
}

TEST(SortRanks, SizesAndDates)
{
    CollatingCalls calls;
    const std::vector<SortKey> sizes = {{"", 3 * kGiB}, {"", 1024}, {"", 0}, {"", 5 * kGiB + 7}, {"", 1024},
                                        {"", 4 * kGiB}, {"", 0}, {"", INT64_MAX}, {"", 2147483648LL}};
    ExpectRanksFollowTheComparison(sizes, SortMode::Integer, calls, "sizes");
    // Unreadable times equal each other, before every real date.
    const std::vector<SortKey> dates = TextKeys({"2010-05-01 10:00", "??", "1999-01-01 00:00", "", "2010-05-01 10:00",
                                                 "2010-05-01 09:59", "n/a", "1899-12-30 00:00"});
    ExpectRanksFollowTheComparison(dates, SortMode::DateTime, calls, "dates");
}

TEST(SortRanks, RowsWithoutARankCompareEqual)
{
    const std::vector<std::uint32_t> ranks = {2, 0, 1};
    EXPECT_EQ(CompareRanks(ranks, 0, 1, false), 1);
    EXPECT_EQ(CompareRanks(ranks, 0, 1, true), -1);
    EXPECT_EQ(CompareRanks(ranks, 0, 3, false), 0);
    EXPECT_EQ(CompareRanks(ranks, -1, 1, true), 0);
    EXPECT_TRUE(SortRanks({}, SortMode::Text, CollatingCalls()).empty());
}
