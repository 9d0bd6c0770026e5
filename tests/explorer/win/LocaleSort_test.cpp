// The column sort's ranks with the system's own comparisons: lstrcmpA under the user's locale,
// the locale's sort keys and the regional date settings.
#include "win/base/AnsiText.h"
#include "win/list/LocaleSort.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

using namespace quillon;

namespace {

// lstrcmpA promises only the sign of its result, so it is brought to -1, 0 or 1 before it is
// compared with CompareRanks.
int Sign(int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// For failure messages: an ANSI text as UTF-8.
std::string Utf8FromAnsi(const std::string& ansi)
{
    // One wide character for each ANSI byte is always enough. The extra one keeps the buffer from
    // being empty, and an empty text comes out empty through both calls.
    std::wstring wide(ansi.size() + 1, L'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), static_cast<int>(ansi.size()), wide.data(), static_cast<int>(wide.size()))));
    // A UTF-16 unit takes at most three bytes in UTF-8; a surrogate pair takes four for its two
    // units.
    std::string utf8(wide.size() * 3 + 1, '\0');
    utf8.resize(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()),
                                                             utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr)));
    return utf8;
}

// Texts whose order is easy to get wrong: letter case, Chinese in the ANSI code page, full-width
// forms, punctuation that the locale's word order weighs apart, digits, repeats and long texts.
std::vector<std::string> TrickyTexts()
{
    // "a", "Ab" and two Chinese words occur twice, so equal texts at different places must get
    // equal ranks.
    std::vector<std::string> t;
    for (const char* utf8 :
         {"b", "a", "B", "A", "ab", "aB", "Ab", "AB", "a-b", "-ab", "ab-", "co-op", "coop", "Coop", "co op", "a'b",
          "'ab", "a_b", "a.b", "a b", "a,b", "a~b", "[a]", "{app}\\", "{app}\\bin\\", "{app}\\Bin\\", "{tmp}\\",
          "file10.txt", "file2.txt", "file1.txt", "File1.txt", "文件", "中文", "数据3.exe", "说明0.txt", "誠信6.dll",
          "Ａ", "ａ", "１", "　", "", "a", "文件", "中文", "Ab", "-"})
        t.push_back(AnsiFromUtf8(utf8));
    // Differs from the next two only in the case of its 201st letter, so a key cut short would
    // make all three equal.
    t.push_back(std::string(200, 'a') + "B");
    t.push_back(std::string(200, 'a') + "b");
    t.push_back(std::string(200, 'a') + "b");
    t.push_back(AnsiFromUtf8("文件夹") + std::string(150, '-') + "x");
    return t;
}

}

TEST(LocaleSort, RanksOfTextsFollowLstrcmpA)
{
    const std::vector<std::string> texts = TrickyTexts();
    std::vector<SortKey> keys;
    for (const std::string& t : texts) keys.push_back(SortKey{t.c_str(), 0});
    const LocaleSortCalls calls;
    std::string key;
    ASSERT_TRUE(calls.TextSortKey(texts.back().c_str(), key)) << "the locale gives sort keys, long ones too";

    const std::vector<std::uint32_t> ranks = SortRanks(keys, SortMode::Text, calls);
    // Every ordered pair is checked, each text against itself included, so the ranks must give 0
    // for equals and opposite signs when a pair is swapped.
    for (std::size_t a = 0; a < texts.size(); ++a)
        for (std::size_t b = 0; b < texts.size(); ++b)
            EXPECT_EQ(CompareRanks(ranks, static_cast<std::int64_t>(a), static_cast<std::int64_t>(b), false),
                      Sign(lstrcmpA(texts[a].c_str(), texts[b].c_str())))
                << "\"" << Utf8FromAnsi(texts[a]) << "\" and \"" << Utf8FromAnsi(texts[b]) << "\"";
}

TEST(LocaleSort, RanksOfTimesFollowTheRegionalReading)
{
    // Full dates with one repeat stand beside texts without a date and a bare time.
    const char* times[] = {"2009.12.20 11:59", "2009.12.20 09:15", "n/a", "", "2010.02.03 04:05", "2009.01.01 00:00",
                           "2009.12.20 11:59", "1899.12.30 00:00", "--", "12:00"};
    std::vector<SortKey> keys;
    for (const char* t : times) keys.push_back(SortKey{t, 0});
    const LocaleSortCalls calls;
    // The directions keep their defaults, which goes with the false passed to CompareRanks below.
    SortState state;
    state.mode = SortMode::DateTime;
    const std::vector<std::uint32_t> ranks = SortRanks(keys, SortMode::DateTime, calls);
    for (std::size_t a = 0; a < keys.size(); ++a)
        for (std::size_t b = 0; b < keys.size(); ++b)
            EXPECT_EQ(CompareRanks(ranks, static_cast<std::int64_t>(a), static_cast<std::int64_t>(b), false),
                      CompareSortKeys(&keys[a], &keys[b], 2, state, calls))
                << "\"" << times[a] << "\" and \"" << times[b] << "\"";
}
