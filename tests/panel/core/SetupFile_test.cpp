#include <gtest/gtest.h>

#include "core/SetupFile.h"

namespace {

bool Gbk(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

TEST(MakeFilterString, EveryBarBecomesANul)
{
    struct Case {
        const char* name;
        std::string filter;
        std::string expected;
    };
    const Case cases[] = {
        {"one pair", "Setup (*.exe;*.0)|*.exe;*.0", std::string("Setup (*.exe;*.0)\0*.exe;*.0", 27)},
        {"two neighbouring bars", "a||b", std::string("a\0\0b", 4)},
        {"no bar", "plain", "plain"},
        {"bar at both ends", "|x|", std::string("\0x\0", 3)},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeFilterString(c.filter), c.expected) << c.name;
        EXPECT_EQ(MakeFilterString(c.filter).size(), c.filter.size()) << c.name;
    }
}

TEST(EndsInExe, OnlyTheLastThreeCharactersCount)
{
    struct Case {
        const char* name;
        std::string path;
        bool taken;
    };
    const Case cases[] = {
        {"lower case", "C:\\a\\setup.exe", true},
        {"mixed case", "C:\\a\\Setup.Exe", true},
        {"upper case", "C:\\A\\SETUP.EXE", true},
        {"text file", "C:\\a\\readme.txt", false},
        {"split part", "C:\\a\\setup.0", false},
        {"no dot", "C:\\a\\complexe", true},
        {"exactly three characters", "exe", true},
        {"shorter than three", "xe", false},
        {"empty", "", false},
        {"exe followed by a blank", "C:\\setup.exe ", false},
        // 0x81 0x45 is one double-byte character whose second byte is the letter E.
        {"double-byte character with trail byte E", "C:\\a.ex\x81\x45", false},
        {"double-byte name before .exe", "C:\\\xB0\xB2\xD7\xB0.exe", true},
    };
    for (const Case& c : cases) EXPECT_EQ(EndsInExe(c.path, Gbk), c.taken) << c.name;
}

}
