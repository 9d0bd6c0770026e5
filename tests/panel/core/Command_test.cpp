#include <gtest/gtest.h>

#include "core/Command.h"
#include "core/CommandLine.h"

namespace {

bool Gbk(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

CommandParts Plain()
{
    CommandParts p;
    p.programFolder = "C:\\Tools";
    p.command = "-x";
    p.shownPath = "\"D:\\a.exe\"";
    return p;
}

struct LineCase {
    const char* name;
    CommandParts parts;
    std::string password;
    std::string run;     // the line the unpacker gets
    std::string logged;  // the line the log shows
};

std::vector<LineCase> LineCases()
{
    std::vector<LineCase> rows;
    auto add = [&](const char* name, auto change, std::string password, std::string run,
                   std::string logged) {
        CommandParts p = Plain();
        change(p);
        rows.push_back({name, p, password, run, logged.empty() ? run : logged});
    };
    add("the worked example", [](CommandParts&) {}, "",
        "\"C:\\Tools\\innounp.exe\" -y -x  \"D:\\a.exe\"", "");
    add("none with nothing ticked", [](CommandParts& p) { p.command.clear(); }, "",
        "\"C:\\Tools\\innounp.exe\" -y  \"D:\\a.exe\"", "");
    add("switches keep one blank each", [](CommandParts& p) { p.options = "-b -q "; }, "",
        "\"C:\\Tools\\innounp.exe\" -y -x -b -q  \"D:\\a.exe\"", "");
    add("three blanks in the path become two",
        [](CommandParts& p) { p.shownPath = "\"D:\\a   b.exe\""; }, "",
        "\"C:\\Tools\\innounp.exe\" -y -x  \"D:\\a  b.exe\"", "");
    add("five blanks become three", [](CommandParts& p) { p.shownPath = "\"D:\\a     b.exe\""; },
        "", "\"C:\\Tools\\innounp.exe\" -y -x  \"D:\\a   b.exe\"", "");
    add("two blanks in the path become one",
        [](CommandParts& p) { p.shownPath = "\"D:\\a  b.exe\""; }, "",
        "\"C:\\Tools\\innounp.exe\" -y -x  \"D:\\a b.exe\"", "");
    add("two blanks in the extra text become one",
        [](CommandParts& p) { p.extra = "-a  -k"; p.extraTicked = true; }, "",
        "\"C:\\Tools\\innounp.exe\" -y -x -a -k \"D:\\a.exe\"", "");
    add("extra text left out while its box is clear",
        [](CommandParts& p) { p.extra = "-k"; p.extraTicked = false; }, "",
        "\"C:\\Tools\\innounp.exe\" -y -x  \"D:\\a.exe\"", "");
    add("drive-root program folder gives two backslashes",
        [](CommandParts& p) { p.programFolder = "C:\\"; }, "",
        "\"C:\\\\innounp.exe\" -y -x  \"D:\\a.exe\"", "");
    add("list file and mask follow the path",
        [](CommandParts& p) { p.fileList = " @C:\\l.txt"; p.mask = " *.dll"; }, "",
        "\"C:\\Tools\\innounp.exe\" -y -x  \"D:\\a.exe\" @C:\\l.txt *.dll", "");
    add("password masked in the log only",
        [](CommandParts& p) { p.options = "-b -psecret "; }, "secret",
        "\"C:\\Tools\\innounp.exe\" -y -x -b -psecret  \"D:\\a.exe\"",
        "\"C:\\Tools\\innounp.exe\" -y -x -b -p******  \"D:\\a.exe\"");
    add("password with two blanks keeps its count of asterisks",
        [](CommandParts& p) { p.options = "-pa  b "; }, "a  b",
        "\"C:\\Tools\\innounp.exe\" -y -x -pa b  \"D:\\a.exe\"",
        "\"C:\\Tools\\innounp.exe\" -y -x -p****  \"D:\\a.exe\"");
    add("double-byte password gives one asterisk per character",
        [](CommandParts& p) { p.options = "-p\xC3\xDC\xC2\xEB" "1 "; }, "\xC3\xDC\xC2\xEB" "1",
        "\"C:\\Tools\\innounp.exe\" -y -x -p\xC3\xDC\xC2\xEB" "1  \"D:\\a.exe\"",
        "\"C:\\Tools\\innounp.exe\" -y -x -p***  \"D:\\a.exe\"");
    add("password text inside another switch's value is not masked",
        [](CommandParts& p) { p.options = "-dD:\\-px\\ -px "; }, "x",
        "\"C:\\Tools\\innounp.exe\" -y -x -dD:\\-px\\ -px  \"D:\\a.exe\"",
        "\"C:\\Tools\\innounp.exe\" -y -x -dD:\\-px\\ -p*  \"D:\\a.exe\"");
    return rows;
}

TEST(Command, ComposedReducedAndLogged)
{
    for (const LineCase& c : LineCases()) {
        EXPECT_EQ(ComposeCommand(c.parts), c.run) << c.name;
        EXPECT_EQ(ComposeLoggedCommand(c.parts, c.password, Gbk), c.logged) << c.name;
    }
}

TEST(Command, ReductionIsOnePass)
{
    EXPECT_EQ(ReduceBlanks("a  b   c    d     e"), "a b  c  d   e");
    EXPECT_EQ(ReduceBlanks("  "), " ");
    EXPECT_EQ(ReduceBlanks(""), "");
}

TEST(Command, WorkingFolder)
{
    EXPECT_EQ(WorkingFolder("D:\\setups\\a.exe", Gbk), "D:\\setups\\");
    EXPECT_EQ(WorkingFolder("a.exe", Gbk), "");
    // The second byte of this character is a backslash byte, which is not a separator.
    EXPECT_EQ(WorkingFolder("D:\\x\\\x95\x5c" "a.exe", Gbk), "D:\\x\\");
}

TEST(Command, ProgramFolder)
{
    EXPECT_EQ(ProgramFolder("C:\\Tools\\ostrel.exe", Gbk), "C:\\Tools");
    EXPECT_EQ(ProgramFolder("C:\\ostrel.exe", Gbk), "C:\\");
}

TEST(Command, SwitchesInBoxOrder)
{
    EXPECT_EQ(OptionSwitches({}), "");
    EXPECT_EQ(OptionSwitches({true, false, false, false, false, false, true}), "-b -n ");
    EXPECT_EQ(OptionSwitches({false, false, false, true, true, true, false}), "-p -d -c ");
}

TEST(Command, StopRule)
{
    const std::string wrong = "\xC3\xDC\xC2\xEB\xB4\xED\xCE\xF3";
    EXPECT_TRUE(StopAfterChunk("x " + wrong + "\r\n", false, wrong));
    EXPECT_FALSE(StopAfterChunk("\xC3\xDC\xC2\xEB", false, wrong));
    EXPECT_TRUE(StopAfterChunk("", true, wrong));
}

struct StartCase {
    const char* name;
    std::string arguments;
    std::string shown;
    std::string setupPath;
};

TEST(CommandLine, PathFromArguments)
{
    const StartCase rows[] = {
        {"nothing", "", "", ""},
        {"quoted full path", "\"C:\\a b\\s.exe\"", "\"C:\\a b\\s.exe\"", "C:\\a b\\s.exe"},
        {"unquoted path with blanks", "C:\\a b\\s.exe", "\"C:\\a b\\s.exe\"", "C:\\a b\\s.exe"},
        {"leading quote only", "\"C:\\s.exe", "\"\"C:\\s.exe\"", "\"C:\\s.exe"},
        {"quoted path and more words", "\"C:\\s.exe\" -x", "\"\"C:\\s.exe\" -x\"",
         "\"C:\\s.exe\" -x"},
        {"two quotes", "\"\"", "\"\"", ""},
        {"one quote", "\"", "\"\"", ""},
    };
    for (const StartCase& c : rows) {
        const StartupPath r = SetupPathFromArguments(c.arguments);
        EXPECT_EQ(r.shown, c.shown) << c.name;
        EXPECT_EQ(r.setupPath, c.setupPath) << c.name;
    }
}

TEST(CommandLine, ArgumentsAfterProgramName)
{
    EXPECT_EQ(ArgumentsText("\"C:\\p q\\ostrel.exe\" \"D:\\a.exe\""), "\"D:\\a.exe\"");
    EXPECT_EQ(ArgumentsText("ostrel.exe   D:\\a b.exe"), "D:\\a b.exe");
    EXPECT_EQ(ArgumentsText("ostrel.exe"), "");
    EXPECT_EQ(ArgumentsText("\"C:\\ostrel.exe\""), "");
}

TEST(Ansi, IncompleteTail)
{
    EXPECT_EQ(IncompleteTail("A\xD6", 2, Gbk), 1u);
    EXPECT_EQ(IncompleteTail("\xD6\xD0", 2, Gbk), 0u);
    // A trail byte that looks like a lead byte: walking from the start tells them apart.
    EXPECT_EQ(IncompleteTail("\xD6\xD6", 2, Gbk), 0u);
    EXPECT_EQ(IncompleteTail("\xD6\xD6\xD6", 3, Gbk), 1u);
    EXPECT_EQ(IncompleteTail("", 0, Gbk), 0u);
}

}
