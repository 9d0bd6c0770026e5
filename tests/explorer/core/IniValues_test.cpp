#include <gtest/gtest.h>

#include "core/IniValues.h"

#include "support/MemoryIni.h"

using namespace quillon;

TEST(IniValues, Integers)
{
    struct Case { const char* name; const char* value; int def; int expected; };
    const Case cases[] = {
        {"decimal", "16", 7, 16},
        {"negative", "-5", 7, -5},
        {"plus sign", "+5", 7, 5},
        {"hex lower prefix", "0x10", 7, 16},
        {"hex upper prefix and digits", "0XfF", 7, 255},
        {"hex whole 32-bit pattern", "0xFFFFFFFF", 7, -1},
        {"hex too long", "0x100000000", 7, 7},
        {"0x alone is two characters, no number", "0x", 7, 7},
        {"hex with bad digit", "0x1g", 7, 7},
        {"empty", "", 7, 7},
        {"word", "yes", 7, 7},
        {"trailing garbage", "12a", 7, 7},
        {"blank inside", "1 2", 7, 7},
        {"sign only", "-", 7, 7},
        {"int max", "2147483647", 7, 2147483647},
        {"int min", "-2147483648", 7, -2147483647 - 1},
        {"beyond int", "2147483648", 7, 7},
        {"leading zeros are decimal", "010", 7, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseIniInteger(c.value, c.def), c.expected) << c.name;
}

TEST(IniValues, Booleans)
{
    struct Case { const char* name; const char* value; bool def; bool expected; };
    const Case cases[] = {
        {"one", "1", false, true},
        {"two is true", "2", false, true},
        {"zero", "0", true, false},
        {"hex non-zero", "0x10", false, true},
        {"word gives default false", "yes", false, false},
        {"word gives default true", "yes", true, true},
        {"empty gives default", "", true, true},
        {"negative is true", "-1", false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseIniBool(c.value, c.def), c.expected) << c.name;
}

TEST(IniValues, Writing)
{
    EXPECT_EQ(FormatIniInteger(-12), "-12");
    EXPECT_EQ(FormatIniInteger(1000), "1000");
    EXPECT_EQ(FormatIniBool(true), "1");
    EXPECT_EQ(FormatIniBool(false), "0");
}

TEST(IniValues, ProfileTextQuotesWhatTheReadWouldStrip)
{
    struct Case { const char* name; std::string text; std::string written; };
    const Case cases[] = {
        {"neither: unchanged", "-b -x", "-b -x"},
        {"empty: unchanged", "", ""},
        {"double quotes at both ends", "\"-x\" \"-y\"", "\"\"-x\" \"-y\"\""},
        {"single quotes at both ends", "'-e'", "\"'-e'\""},
        {"blanks at both ends", " -b ", "\" -b \""},
        {"a blank in front only", " -b", "\" -b\""},
        {"a tab at the end only", "-b\t", "\"-b\t\""},
        {"blanks and quotes", " \"-x\" ", "\" \"-x\" \""},
        {"a quote at one end only: unchanged", "\"-x", "\"-x"},
        {"different quotes at the ends: unchanged", "\"-x'", "\"-x'"},
        {"one double quote alone: unchanged", "\"", "\""},
        {"two double quotes", "\"\"", "\"\"\"\""},
        {"quotes inside only: unchanged", "-d\"a b\"", "-d\"a b\""},
        {"a double-byte blank is kept by the read: unchanged", "\xA1\xA1-b\xA1\xA1", "\xA1\xA1-b\xA1\xA1"},
    };
    for (const Case& c : cases) EXPECT_EQ(ProfileText(c.text), c.written) << c.name;
}

TEST(IniValues, HistoryKeysAreTheStoredNumbersBelowTheMaximum)
{
    struct Case { const char* name; std::vector<std::string> names; int max; std::vector<int> expected; };
    const Case cases[] = {
        {"in number order, not in text order", {"0", "10", "2", "1"}, 11, {0, 1, 2, 10}},
        {"the maximum and above are left out", {"0", "1", "2", "3"}, 3, {0, 1, 2}},
        {"nothing below 1", {"0", "1"}, 0, {}},
        {"nothing for a negative maximum", {"0"}, -2147483647 - 1, {}},
        {"names the program never writes", {"07", "-1", "+3", "1a", "", "x", "00"}, 100, {}},
        {"the largest maximum", {"0", "2147483646", "2147483647", "9999999999", "99999999999"}, 2147483647,
         {0, 2147483646}},
        {"a gap", {"0", "5"}, 10, {0, 5}},
    };
    for (const Case& c : cases) {
        testini::MemoryIni ini;
        for (const std::string& n : c.names) ini.data["h"][n] = "v";
        EXPECT_EQ(HistoryKeys(ini, "H", c.max), c.expected) << c.name;
    }
    testini::MemoryIni empty;
    EXPECT_TRUE(HistoryKeys(empty, "H", 2147483647).empty()) << "no section";
}
