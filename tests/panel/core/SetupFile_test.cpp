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

TEST(DragOverEffect, CopyOnlyForFileListsWhoseSourceAllowsACopy)
{
    struct Case {
        const char* name;
        bool offersFiles;
        uint32_t allowed;
        uint32_t answer;
    };
    const Case cases[] = {
        {"copy, move and link allowed", true, 7, kDropCopy},
        {"copy alone", true, 1, kDropCopy},
        {"copy and move", true, 3, kDropCopy},
        {"move only", true, 2, kDropNone},
        {"link only", true, 4, kDropNone},
        {"move and link", true, 6, kDropNone},
        {"nothing allowed", true, 0, kDropNone},
        {"scroll bit beside copy", true, 0x80000001u, kDropCopy},
        {"text only, copy allowed", false, 7, kDropNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DragOverEffect(c.offersFiles, c.allowed), c.answer) << c.name;
}

TEST(DroppedSetupFile, TakesAnExecutableThatCanBeQuotedWholeAndAnswersCopy)
{
    struct Case {
        const char* name;
        bool offersFiles;
        std::string first;
        bool taken;
    };
    const Case cases[] = {
        {"mixed case extension", true, "C:\\Setups\\Setup.Exe", true},
        {"ends in exe without a dot", true, "C:\\Setups\\complexe", true},
        {"blanks in the path", true, "C:\\My Setups\\My Setup.exe", true},
        {"text file", true, "C:\\Setups\\readme.txt", false},
        {"a split setup's .0 part", true, "C:\\Setups\\setup.0", false},
        {"empty file list", true, "", false},
        {"no file list", false, "C:\\Setups\\setup.exe", false},
        // Between the panel's quotes this would end the path and add switches of its own.
        {"double quote in the name", true, "C:\\a\" -d\"C:\\x.exe", false},
        {"double quote at the end, before exe", true, "C:\\a\"exe", false},
    };
    for (const Case& c : cases) {
        const DropAnswer answer = DroppedSetupFile(c.offersFiles, c.first, Gbk);
        EXPECT_EQ(answer.setupPath, c.taken ? std::optional<std::string>(c.first) : std::nullopt)
            << c.name;
        EXPECT_EQ(answer.effect, c.taken ? kDropCopy : kDropNone) << c.name;
    }
}

TEST(ChosenSetupFile, TakesAnyNameButACancelOrOneWithAQuote)
{
    EXPECT_EQ(ChosenSetupFile("C:\\My Setups\\My Setup.exe"),
              std::optional<std::string>("C:\\My Setups\\My Setup.exe"));
    EXPECT_EQ(ChosenSetupFile("C:\\Setups\\setup.0"),
              std::optional<std::string>("C:\\Setups\\setup.0"))
        << "the dialog's choice is not tested for EXE";
    EXPECT_EQ(ChosenSetupFile(""), std::nullopt) << "cancelled";
    EXPECT_EQ(ChosenSetupFile("C:\\a\" -p\"x.exe"), std::nullopt) << "double quote in the name";
}

}
