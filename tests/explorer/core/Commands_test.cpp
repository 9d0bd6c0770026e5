#include "core/Commands.h"

#include <gtest/gtest.h>

using namespace quillon;

TEST(Commands, DialogFilter)
{
    using namespace std::string_literals;
    struct Row {
        const char* name;
        std::string bars;
        std::string expected;
    };
    const Row rows[] = {
        {"two filters", "Setup (*.exe)|*.exe|All (*.*)|*.*", "Setup (*.exe)\0*.exe\0All (*.*)\0*.*\0\0"s},
        {"empty", "", "\0\0"s},
        // 0xB1 0x7C is one double-byte character whose second byte looks like a bar.
        {"bar inside a double-byte character stays", "\xB1|x|*.x", "\xB1|x\0*.x\0\0"s},
        {"lead byte at the very end", "a|\xB1", "a\0\xB1\0\0"s},
    };
    for (const Row& r : rows) EXPECT_EQ(DialogFilter(r.bars, LeadBytes::Cp936()), r.expected) << r.name;
    EXPECT_EQ(DialogFilter("\xB1|x", LeadBytes()), "\xB1\0x\0\0"s) << "single-byte code page";
}

TEST(Commands, LogFileText)
{
    struct Row {
        const char* name;
        const char* text;
        const char* expected;
    };
    const Row rows[] = {
        {"empty log: empty file", "", ""},
        {"last line gets its CR LF", "one\r\ntwo", "one\r\ntwo\r\n"},
        {"text ending in CR LF has no extra line", "one\r\ntwo\r\n", "one\r\ntwo\r\n"},
        {"empty lines inside stay", "one\r\n\r\ntwo\r\n", "one\r\n\r\ntwo\r\n"},
        {"a lone CR at the end is no line end", "one\r", "one\r\r\n"},
    };
    for (const Row& r : rows) EXPECT_EQ(LogFileText(r.text), r.expected) << r.name;
}
