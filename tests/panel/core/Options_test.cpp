#include <gtest/gtest.h>

#include <vector>

#include "core/Options.h"

namespace {

bool Gbk(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

struct Put {
    size_t box;
    std::string value;
};

struct SwitchCase {
    const char* name;
    std::array<bool, 7> ticked;
    std::vector<Put> values;  // in the order the handler puts them
    std::string expected;
};

TEST(SwitchText, CaptionsValuesAndBlanksInBoxOrder)
{
    //                              -b     -q     -m     -p     -d     -c     -n
    const std::vector<SwitchCase> cases = {
        {"nothing ticked", {false, false, false, false, false, false, false}, {}, ""},
        {"one switch and its blank", {true, false, false, false, false, false, false}, {}, "-b "},
        {"box order, not click order", {true, false, false, false, false, false, true}, {},
         "-b -n "},
        {"the worked example", {true, true, false, false, true, false, true},
         {{4, "D:\\out\\"}}, "-b -q -dD:\\out\\ -n "},
        {"password directly behind -p", {false, false, false, true, false, false, false},
         {{3, "Se cret"}}, "-p\"Se cret\" "},
        {"drive root keeps one backslash", {false, false, false, false, true, false, false},
         {{4, "C:\\"}}, "-dC:\\ "},
        {"a -c inside the -d folder is left alone", {false, false, false, false, true, true, false},
         {{4, "D:\\setup-cache\\"}, {5, "E:\\x\\"}}, "-dD:\\setup-cache\\ -cE:\\x\\ "},
        {"a password holding -d and -c", {false, false, false, true, true, true, false},
         {{3, "a -d -c"}, {4, "D:\\o\\"}, {5, "E:\\c\\"}}, "-p\"a -d -c\" -dD:\\o\\ -cE:\\c\\ "},
        {"a folder with blanks quoted, its backslash behind the quote",
         {false, false, false, false, true, false, false}, {{4, "D:\\my out\\"}},
         "-d\"D:\\my out\"\\ "},
        {"an unticked box takes no value", {true, false, false, false, false, false, false},
         {{3, "secret"}}, "-b "},
        {"stored password put back when another box changes",
         {true, false, false, true, false, false, false}, {{3, "pw"}}, "-b -ppw "},
    };
    for (const SwitchCase& c : cases) {
        SwitchText s(c.ticked, Gbk);
        for (const Put& p : c.values) s.PutBehind(p.box, p.value);
        EXPECT_EQ(s.Text(), c.expected) << c.name;
    }
}

TEST(WithTrailingBackslash, AddsOneOnlyWhereMissing)
{
    struct Case {
        const char* name;
        std::string folder;
        std::string expected;
    };
    const Case cases[] = {
        {"plain folder", "D:\\out", "D:\\out\\"},
        {"drive root", "C:\\", "C:\\"},
        {"cancelled browser", "", "\\"},
        // 0xB1 0x5C is one double-byte character: its second byte is no backslash.
        {"double-byte character ending in 0x5C", "D:\\\xB1\x5C", "D:\\\xB1\x5C\\"},
        {"blanks kept", "D:\\my files", "D:\\my files\\"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithTrailingBackslash(c.folder, Gbk), c.expected) << c.name;
}

}
