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
