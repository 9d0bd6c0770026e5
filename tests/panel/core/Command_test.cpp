/*
 * Checks how the panel's choices become the unpacker's command line and the masked line for the
 * log, and how startup arguments, folders and output chunks are judged. The first table compares
 * composed lines with literal text, each row changing a copy of Plain. Later tests go through
 * Compose, split the line again under several quoting rules and compare it with the list from
 * Arguments, so a value that is cut, joined or altered shows up.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/Argument.h"
#include "core/Command.h"
#include "core/CommandLine.h"
#include "core/Options.h"
#include "panel/support/Arguments.h"

namespace {

// Lead bytes are 0x81 to 0xFE here whatever the machine's code page; the functions under test take
// this as a parameter.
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
    std::string run;     // the line the unpacker gets
    std::string logged;  // the line the log shows
};

std::vector<LineCase> LineCases()
{
    std::vector<LineCase> rows;
    // Each row changes its own copy of the plain parts. An empty logged text means that the log
    // line equals the run line.
    auto add = [&](const char* name, auto change, std::string run, std::string logged) {
        CommandParts p = Plain();
        change(p);
        rows.push_back({name, p, run, logged.empty() ? run : logged});
    };
    add("the worked example", [](CommandParts&) {},
        "\"C:\\Tools\\innounp.exe\" -y -x  \"D:\\a.exe\"", "");
    add("none with nothing ticked", [](CommandParts& p) { p.command.clear(); },
        "\"C:\\Tools\\innounp.exe\" -y  \"D:\\a.exe\"", "");
    add("switches keep one blank each", [](CommandParts& p) { p.options = "-b -q "; },
        "\"C:\\Tools\\innounp.exe\" -y -x -b -q  \"D:\\a.exe\"", "");
    add("blanks in the quoted path are kept",
        [](CommandParts& p) { p.shownPath = "\"D:\\a   b  c.exe\""; },
        "\"C:\\Tools\\innounp.exe\" -y -x  \"D:\\a   b  c.exe\"", "");
    // Blanks are halved and rounded up, not squeezed to one: 3 become 2 and 5 become 3.
    add("three blanks outside quotes become two, five three",
        [](CommandParts& p) { p.extra = "-a   -k     -m"; p.extraTicked = true; },
        "\"C:\\Tools\\innounp.exe\" -y -x -a  -k   -m \"D:\\a.exe\"", "");
    add("two blanks in the extra text become one",
        [](CommandParts& p) { p.extra = "-a  -k"; p.extraTicked = true; },
        "\"C:\\Tools\\innounp.exe\" -y -x -a -k \"D:\\a.exe\"", "");
    add("a quoted value in the extra text keeps its blanks",
        [](CommandParts& p) { p.extra = "-d\"D:\\x  y\"  -k"; p.extraTicked = true; },
        "\"C:\\Tools\\innounp.exe\" -y -x -d\"D:\\x  y\" -k \"D:\\a.exe\"", "");
    add("extra text left out while its box is clear",
        [](CommandParts& p) { p.extra = "-k"; p.extraTicked = false; },
        "\"C:\\Tools\\innounp.exe\" -y -x  \"D:\\a.exe\"", "");
    // The folder already ends in a backslash and another is joined on; ProgramFolder keeps that of
    // a drive root.
    add("drive-root program folder gives two backslashes",
        [](CommandParts& p) { p.programFolder = "C:\\"; },
        "\"C:\\\\innounp.exe\" -y -x  \"D:\\a.exe\"", "");
    add("list file and mask follow the path",
        [](CommandParts& p) { p.fileList = " @C:\\l.txt"; p.mask = " *.dll"; },
        "\"C:\\Tools\\innounp.exe\" -y -x  \"D:\\a.exe\" @C:\\l.txt *.dll", "");
    // The two lines differ only in the value behind -p, six characters and so six asterisks; the
    // unpacker still gets the real one.
    add("password masked in the log only",
        [](CommandParts& p) { p.options = "-b -psecret "; },
        "\"C:\\Tools\\innounp.exe\" -y -x -b -psecret  \"D:\\a.exe\"",
        "\"C:\\Tools\\innounp.exe\" -y -x -b -p******  \"D:\\a.exe\"");
    // The two blanks inside the quotes survive reduction and count as characters: a, blank, blank,
    // b give four asterisks. The quotes themselves stay.
    add("quoted password keeps its blanks and its count of asterisks",
        [](CommandParts& p) { p.options = "-p\"a  b\" "; },
        "\"C:\\Tools\\innounp.exe\" -y -x -p\"a  b\"  \"D:\\a.exe\"",
        "\"C:\\Tools\\innounp.exe\" -y -x -p\"****\"  \"D:\\a.exe\"");
    // Five bytes but three characters, so three asterisks. The literal is split because the hex
    // escape would otherwise take the digit 1 in.
    add("double-byte password gives one asterisk per character",
        [](CommandParts& p) { p.options = "-p\xC3\xDC\xC2\xEB" "1 "; },
        "\"C:\\Tools\\innounp.exe\" -y -x -p\xC3\xDC\xC2\xEB" "1  \"D:\\a.exe\"",
        "\"C:\\Tools\\innounp.exe\" -y -x -p***  \"D:\\a.exe\"");
    // Only a -p that begins an argument counts: the one in the -d folder stays readable, the one
    // after the blank is masked.
    add("-p inside another switch's value is not masked",
        [](CommandParts& p) { p.options = "-dD:\\-px\\ -px "; },
        "\"C:\\Tools\\innounp.exe\" -y -x -dD:\\-px\\ -px  \"D:\\a.exe\"",
        "\"C:\\Tools\\innounp.exe\" -y -x -dD:\\-px\\ -p*  \"D:\\a.exe\"");
    // Here a blank does stand before -p, but inside quotes, so it begins no argument.
    add("-p inside a quoted folder is not masked",
        [](CommandParts& p) { p.options = "-d\"D:\\a -px\"\\ "; },
        "\"C:\\Tools\\innounp.exe\" -y -x -d\"D:\\a -px\"\\  \"D:\\a.exe\"", "");
    add("-p typed in the extra parameters is masked",
        [](CommandParts& p) { p.extra = "-k -psecret -a"; p.extraTicked = true; },
        "\"C:\\Tools\\innounp.exe\" -y -x -k -psecret -a \"D:\\a.exe\"",
        "\"C:\\Tools\\innounp.exe\" -y -x -k -p****** -a \"D:\\a.exe\"");
    add("-p typed with a quoted value",
        [](CommandParts& p) { p.extra = "-p\"my secret\""; p.extraTicked = true; },
        "\"C:\\Tools\\innounp.exe\" -y -x -p\"my secret\" \"D:\\a.exe\"",
        "\"C:\\Tools\\innounp.exe\" -y -x -p\"*********\" \"D:\\a.exe\"");
    // The opening quote comes before the switch, and the -p behind it still counts as the start of
    // the argument.
    add("-p typed inside quotes of its own",
        [](CommandParts& p) { p.extra = "\"-psecret\""; p.extraTicked = true; },
        "\"C:\\Tools\\innounp.exe\" -y -x \"-psecret\" \"D:\\a.exe\"",
        "\"C:\\Tools\\innounp.exe\" -y -x \"-p******\" \"D:\\a.exe\"");
    // The escaped quote does not end the value, so masking goes on behind it. Quotes are left
    // standing and each other character gives an asterisk: a and the backslash two, then blank and
    // b two.
    add("-p typed with an escaped quote, as the run time reads it",
        [](CommandParts& p) { p.extra = "-p\"a\\\" b\""; p.extraTicked = true; },
        "\"C:\\Tools\\innounp.exe\" -y -x -p\"a\\\" b\" \"D:\\a.exe\"",
        "\"C:\\Tools\\innounp.exe\" -y -x -p\"**\"**\" \"D:\\a.exe\"");
    add("both sources of -p masked",
        [](CommandParts& p) { p.options = "-ppw "; p.extra = "-pother"; p.extraTicked = true; },
        "\"C:\\Tools\\innounp.exe\" -y -x -ppw -pother \"D:\\a.exe\"",
        "\"C:\\Tools\\innounp.exe\" -y -x -p** -p***** \"D:\\a.exe\"");
    // --p and -np hold -p without beginning with it.
    add("other switches typed in the extra parameters are shown",
        [](CommandParts& p) { p.extra = "-k --p -np"; p.extraTicked = true; },
        "\"C:\\Tools\\innounp.exe\" -y -x -k --p -np \"D:\\a.exe\"", "");
    return rows;
}

TEST(Command, ComposedReducedAndLogged)
{
    for (const LineCase& c : LineCases()) {
        EXPECT_EQ(ComposeCommand(c.parts), c.run) << c.name;
        EXPECT_EQ(ComposeLoggedCommand(c.parts, Gbk), c.logged) << c.name;
    }
}

// One pass takes each pair of blanks down to one and does not look at the result again: 4 blanks
// give 2 and 5 give 3, where repeated passes would give 1. Runs inside quotes are kept, and an
// empty pair of quotes closes again at once.
TEST(Command, ReductionIsOnePassOutsideQuotes)
{
    const std::pair<std::string, std::string> rows[] = {
        {"a  b   c    d     e", "a b  c  d   e"},
        {"  ", " "},
        {"", ""},
        {"\"a  b\"  c", "\"a  b\" c"},
        {"x  \"a   b\"  \"c  d\"  e", "x \"a   b\" \"c  d\" e"},
        {"\"\"  x", "\"\" x"},
    };
    for (const auto& [line, reduced] : rows) EXPECT_EQ(ReduceBlanks(line), reduced) << line;
}

// What the user chose in the panel; an empty value stands for a clear box.
struct Chosen {
    explicit Chosen(std::string rowName) : name(std::move(rowName)) {}
    Chosen& Password(std::string v) { password = std::move(v); return *this; }
    Chosen& OutDir(std::string v) { outDir = std::move(v); return *this; }
    Chosen& CurDir(std::string v) { curDir = std::move(v); return *this; }
    Chosen& ListFile(std::string v) { listFile = std::move(v); return *this; }
    Chosen& Mask(std::string v) { mask = std::move(v); return *this; }
    Chosen& SetupPath(std::string v) { setupPath = std::move(v); return *this; }
    Chosen& ProgramFolder(std::string v) { programFolder = std::move(v); return *this; }
    // The line byte for byte, where the row says it.
    Chosen& Line(std::string v) { line = std::move(v); return *this; }

    std::string name;
    std::string password;
    std::string outDir;  // as the panel keeps it, ending in a backslash
    std::string curDir;
    std::string listFile;
    std::string mask;
    std::string setupPath = "D:\\a.exe";
    std::string programFolder = "C:\\Tools";
    std::string line;
};

// The command as the panel builds it from those choices.
std::string Compose(const Chosen& c)
{
    // Boxes 3, 4 and 5 are those whose values go behind -p, -d and -c; a box is ticked when its
    // value is not empty.
    std::array<bool, 7> ticked{};
    ticked[3] = !c.password.empty();
    ticked[4] = !c.outDir.empty();
    ticked[5] = !c.curDir.empty();
    SwitchText switches(ticked, Gbk);
    switches.PutBehind(3, c.password);
    switches.PutBehind(4, c.outDir);
    switches.PutBehind(5, c.curDir);
    CommandParts p;
    p.programFolder = c.programFolder;
    p.command = "-x";
    p.options = switches.Text();
    p.shownPath = ShownPathArgument("\"" + c.setupPath + "\"", Gbk);
    p.fileList = c.listFile.empty() ? "" : ListFilePart(c.listFile, Gbk);
    // The mask is not quoted here, so its own blanks and quotes take effect.
    p.mask = c.mask.empty() ? "" : " " + c.mask;
    return ComposeCommand(p);
}

// The arguments the unpacker should see: each value whole and unchanged.
std::vector<std::string> Arguments(const Chosen& c)
{
    // The folder and a backslash, as the line joins them: a drive root gives two.
    std::vector<std::string> a = {c.programFolder + "\\innounp.exe", "-y", "-x"};
    if (!c.password.empty()) a.push_back("-p" + c.password);
    if (!c.outDir.empty()) a.push_back("-d" + c.outDir);
    if (!c.curDir.empty()) a.push_back("-c" + c.curDir);
    a.push_back(c.setupPath);
    if (!c.listFile.empty()) a.push_back("@" + c.listFile);
    if (!c.mask.empty()) a.push_back(c.mask);
    return a;
}

// Brackets show where an argument begins and ends: one argument a b gives [a b], two give [a][b].
std::string Shown(const std::vector<std::string>& args)
{
    std::string s;
    for (const std::string& a : args) s += "[" + a + "]";
    return s;
}

TEST(Command, EveryValueReachesTheUnpackerAsOneUnchangedArgument)
{
    const std::string tools = "\"C:\\Tools\\innounp.exe\" -y -x ";
    const Chosen rows[] = {
        Chosen("nothing chosen").Line(tools + " \"D:\\a.exe\""),
        Chosen("values without blanks keep their form")
            .Password("secret").OutDir("D:\\out\\").CurDir("E:\\x\\")
            .ListFile("C:\\lists\\a.txt").Mask("*.dll")
            .Line(tools + "-psecret -dD:\\out\\ -cE:\\x\\  \"D:\\a.exe\" @C:\\lists\\a.txt *.dll"),
        Chosen("password with a blank").Password("Se cret")
            .Line(tools + "-p\"Se cret\"  \"D:\\a.exe\""),
        Chosen("password with two blanks in a row").Password("a  b"),
        Chosen("password with a tab").Password("a\tb"),
        Chosen("password of blanks only").Password("   "),
        Chosen("password with a blank ending in a backslash").Password("a b\\")
            .Line(tools + "-p\"a b\"\\  \"D:\\a.exe\""),
        Chosen("password without blanks ending in backslashes").Password("ab\\\\"),
        Chosen("password ending in a double-byte character whose second byte is 0x5C")
            .Password("a \xB1\x5C"),
        Chosen("output folder with a blank").OutDir("D:\\my out\\")
            .Line(tools + "-d\"D:\\my out\"\\  \"D:\\a.exe\""),
        Chosen("output folder with two blanks in a row").OutDir("D:\\my  out\\"),
        Chosen("output folder a drive root").OutDir("C:\\")
            .Line(tools + "-dC:\\  \"D:\\a.exe\""),
        Chosen("output folder ending in a double-byte character whose second byte is 0x5C")
            .OutDir("D:\\my \xB1\x5C\\"),
        Chosen("-c folder with blanks").CurDir("E:\\set  ups\\"),
        Chosen("password and both folders with blanks")
            .Password("p w").OutDir("D:\\my out\\").CurDir("E:\\c d\\"),
        Chosen("list file with a blank").ListFile("C:\\my lists\\a.txt")
            .Line(tools + " \"D:\\a.exe\" @\"C:\\my lists\\a.txt\""),
        Chosen("list file with two blanks in a row").ListFile("C:\\my  lists\\a.txt")
            .Mask("*.exe"),
        Chosen("setup path with two blanks in a row").SetupPath("D:\\my  setups\\a.exe"),
        // Found by fuzzing: the path box's closing quote was escaped by the path's last byte.
        Chosen("setup path ending in a backslash").SetupPath("C:\\my setups\\")
            .Line(tools + " \"C:\\my setups\"\\"),
        Chosen("setup path ending in a double-byte character whose second byte is 0x5C")
            .SetupPath("D:\\a\xB1\x5C"),
        Chosen("program folder with two blanks in a row").ProgramFolder("C:\\my  tools"),
        Chosen("program in a drive root").ProgramFolder("C:\\"),
    };
    for (const Chosen& c : rows) {
        const std::string line = Compose(c);
        // Rows without a literal line are checked by the splits below alone.
        if (!c.line.empty()) {
            EXPECT_EQ(line, c.line) << c.name;
        }
        const std::vector<std::string> wanted = Arguments(c);
        // The line has to read the same under three sets of rules: the run time's with double-byte
        // characters known, the same taking each byte alone, and one where each quote toggles.
        // Taken alone, the 0x5C half of a character is a backslash.
        EXPECT_EQ(Shown(arguments::SplitByRuntime(line, Gbk)), Shown(wanted))
            << c.name << ", the run time's rules: " << line;
        EXPECT_EQ(Shown(arguments::SplitByRuntime(line)), Shown(wanted))
            << c.name << ", the run time's rules byte by byte: " << line;
        EXPECT_EQ(Shown(arguments::SplitByToggle(line)), Shown(wanted))
            << c.name << ", each quote toggling: " << line;
    }
}

// Unlike the values above, a mask need not arrive as one argument: the two typed here arrive as
// two, the second without its quotes.
TEST(Command, MaskIsTakenAsTypedWithItsOwnSyntax)
{
    const std::string line = Compose(Chosen("two masks").Mask("*.dll \"my file.txt\""));
    const std::vector<std::string> wanted = {"C:\\Tools\\innounp.exe", "-y", "-x", "D:\\a.exe",
                                             "*.dll", "my file.txt"};
    EXPECT_EQ(Shown(arguments::SplitByRuntime(line, Gbk)), Shown(wanted)) << line;
    EXPECT_EQ(Shown(arguments::SplitByToggle(line)), Shown(wanted)) << line;
}

// A double quote anywhere refuses the value, while blanks, even alone, are accepted. The cancelled
// field holds the value that counts as no answer: empty text for a password, a lone backslash for
// a folder.
TEST(Command, ValuesThatCannotPassUnchangedAreRefused)
{
    struct Row {
        const char* name;
        std::string value;
        std::string cancelled;
        Answer answer;
    };
    const Row rows[] = {
        {"a password", "Se cret", "", Answer::Taken},
        {"an empty password", "", "", Answer::Cancelled},
        {"a password holding a double quote", "a\"b", "", Answer::Refused},
        {"a password that is one double quote", "\"", "", Answer::Refused},
        {"a password of blanks", "  ", "", Answer::Taken},
        {"a folder", "D:\\my out\\", "\\", Answer::Taken},
        {"a cancelled folder", "\\", "\\", Answer::Cancelled},
        {"a folder holding a double quote", "D:\\a\"b\\", "\\", Answer::Refused},
        {"a list file holding a double quote", "C:\\\"l.txt", "", Answer::Refused},
    };
    for (const Row& r : rows) EXPECT_EQ(JudgeAnswer(r.value, r.cancelled), r.answer) << r.name;
}

TEST(Command, WorkingFolder)
{
    // The backslash at the end stays; a bare file name has no folder and gives an empty text.
    EXPECT_EQ(WorkingFolder("D:\\setups\\a.exe", Gbk), "D:\\setups\\");
    EXPECT_EQ(WorkingFolder("a.exe", Gbk), "");
    // The second byte of this character is a backslash byte, which is not a separator.
    EXPECT_EQ(WorkingFolder("D:\\x\\\x95\x5c" "a.exe", Gbk), "D:\\x\\");
}

// The backslash is dropped here, unlike in WorkingFolder, except for a drive root, where C: alone
// would mean the drive's current folder.
TEST(Command, ProgramFolder)
{
    EXPECT_EQ(ProgramFolder("C:\\Tools\\ostrel.exe", Gbk), "C:\\Tools");
    EXPECT_EQ(ProgramFolder("C:\\ostrel.exe", Gbk), "C:\\");
}

// Stops when the chunk holds the whole message or when the flag is set, even with an empty chunk.
// The middle case has only the first four of the eight bytes and must go on.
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

// Quotes are taken off only when the text both begins and ends with one; "C:\s.exe" -x ends in x,
// so it is kept whole. The shown text is the path in one more pair of quotes, or empty when there
// were no arguments at all; a single quote counts as an empty path.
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

// The program name ends at its closing quote or, unquoted, at the first blank. The blanks behind
// it are skipped, and the rest is returned untouched with its quotes.
TEST(CommandLine, ArgumentsAfterProgramName)
{
    EXPECT_EQ(ArgumentsText("\"C:\\p q\\ostrel.exe\" \"D:\\a.exe\""), "\"D:\\a.exe\"");
    EXPECT_EQ(ArgumentsText("ostrel.exe   D:\\a b.exe"), "D:\\a b.exe");
    EXPECT_EQ(ArgumentsText("ostrel.exe"), "");
    EXPECT_EQ(ArgumentsText("\"C:\\ostrel.exe\""), "");
}

// Gives the number of bytes at the end that start a character without finishing it. A then 0xD6
// leaves one; in three times 0xD6 the first two pair up and the third is left over.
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
