#include <gtest/gtest.h>

#include "core/Listing.h"

#include <ostream>
#include <string>
#include <vector>

using namespace quillon;

namespace quillon {
// So that a failing row prints readably.
std::ostream& operator<<(std::ostream& os, const ListingRow& r)
{
    return os << "{name '" << r.name << "' size '" << r.sizeText << "' time '" << r.time << "' folder '"
              << r.folder << "' value " << r.size << "}";
}
}

namespace {

// Texts as the program sees them at run time: GBK bytes (code page 936).
const std::string kReading = "\xD5\xFD\xD4\xDA\xB6\xC1\xC8\xA1\xC6\xAC\xB6\xCF"; // text 141
const std::string kShortPath = "Z:\\TMP\\SETUP~1.EXE";
const std::string kReadingLine = kReading + " " + kShortPath;
const std::string kSep(53, '-');
const std::string kChinese = "\xD6\xD0\xCE\xC4"; // two characters without 0x5C
const std::string kCheng = "\xD5\x5C";           // a character whose second byte is 0x5C
const std::string kJin = "\xE5\x5C";             // another one

// One file line: size in positions 1-12, time in 13-30, path from 31 on.
std::string fileLine(const std::string& size, const std::string& time, const std::string& path)
{
    std::string s(12 - size.size(), ' ');
    s += size;
    s += "  " + time;
    s.resize(30, ' ');
    return s + path;
}

const std::string kTime = "2009.05.12 10:11";

struct Row {
    std::string name, sizeText, time, folder;
    std::int64_t size;
};

bool operator==(const Row& a, const ListingRow& b)
{
    return a.name == b.name && a.sizeText == b.sizeText && a.time == b.time && a.folder == b.folder &&
           a.size == b.size;
}


struct Case {
    const char* name;
    std::string transcript;
    std::string status;
    std::vector<Row> rows;
};

const std::string kHead = "; Version detected: 5505 (Unicode)\r\n"
                          "Size        Time              Filename\r\n" + kSep + "\r\n";
const std::string kFoot = kSep + "\r\n; 3 files, 2560 bytes\r\n";

std::vector<Case> cases()
{
    const std::string status = " Version detected: 5505 (Unicode)";
    return {
        {"plain listing with header, separators and closing comment",
         kHead + fileLine("2560", kTime, "{app}\\sub\\readme.txt") + "\r\n" + kSep + "\r\n; end\r\n",
         status,
         {{"readme.txt", "2.50 KB", kTime, "{app}\\sub\\", 2560}}},
        {"every ';' of the first line removed",
         ";a;b; c;\r\nheader\r\n" + fileLine("1", kTime, "x") + "\r\n",
         "ab c",
         {{"x", "1 Byte(s)", kTime, "", 1}}},
        {"several comment lines on top, header whatever it holds",
         "; one\r\n;two\r\n;\r\n" + fileLine("9", kTime, "dropped-as-header") + "\r\n" +
             fileLine("10", kTime, "{tmp}\\a.dll") + "\r\n",
         " one",
         {{"a.dll", "10 Byte(s)", kTime, "{tmp}\\", 10}}},
        {"separator of 52 dashes is a file line",
         ";v\r\nh\r\n" + std::string(52, '-') + "\r\n",
         "v",
         {{std::string(52, '-').substr(30), std::string(12, '-'), std::string(18, '-'), "", 0}}},
        {"separator of 54 dashes at the bottom is a file line",
         ";v\r\nh\r\n" + kSep + "\r\n" + fileLine("1", kTime, "f") + "\r\n" + std::string(54, '-') + "\r\n;e\r\n",
         "v",
         {{"f", "1 Byte(s)", kTime, "", 1},
          {std::string(24, '-'), std::string(12, '-'), std::string(18, '-'), "", 0}}},
        {"only comment lines give no rows",
         "; a\r\n; b\r\n; c\r\n",
         " a",
         {}},
        {"header only gives no rows", ";v\r\nheader\r\n", "v", {}},
        {"no file lines between the separators",
         kHead + kFoot,
         status,
         {}},
        {"reading line dropped in any letter case, once",
         kHead + kReading + " z:\\tmp\\Setup~1.exe\r\n" + fileLine("5", kTime, "a") + "\r\n" + kReadingLine + "\r\n",
         status,
         {{"a", "5 Byte(s)", kTime, "", 5}, {"E", kReading, "Z:\\TMP\\SETUP~1.EX", "", 0}}},
        {"reading line with another path stays",
         kHead + kReading + " Z:\\OTHER.EXE\r\n",
         status,
         {{"", kReading, "Z:\\OTHER.EXE", "", 0}}},
        {"empty file line is a row of empty fields",
         kHead + fileLine("1", kTime, "a") + "\r\n\r\n" + fileLine("2", kTime, "b") + "\r\n",
         status,
         {{"a", "1 Byte(s)", kTime, "", 1}, {"", "", "", "", 0}, {"b", "2 Byte(s)", kTime, "", 2}}},
        {"an empty line ends the dropping of closing comments",
         kHead + fileLine("1", kTime, "a") + "\r\n;x\r\n\r\n;c\r\n",
         status,
         {{"a", "1 Byte(s)", kTime, "", 1}, {"", ";x", "", "", 0}, {"", "", "", "", 0}}},
        {"braces prefix, sub-folder and name",
         kHead + fileLine("7", kTime, "{commonappdata}\\Maker\\Data\\base.dat") + "\r\n",
         status,
         {{"base.dat", "7 Byte(s)", kTime, "{commonappdata}\\Maker\\Data\\", 7}}},
        {"colon ends the folder too",
         kHead + fileLine("7", kTime, "embedded:CompiledCode.bin") + "\r\n",
         status,
         {{"CompiledCode.bin", "7 Byte(s)", kTime, "embedded:", 7}}},
        {"path without backslash or colon has no folder",
         kHead + fileLine("7", kTime, "install_script.iss") + "\r\n",
         status,
         {{"install_script.iss", "7 Byte(s)", kTime, "", 7}}},
        {"size field minus sign is shown unchanged with value 0",
         kHead + fileLine("-", kTime, "{app}\\dir\\") + "\r\n",
         status,
         {{"", "-", kTime, "{app}\\dir\\", 0}}},
        {"size field 5 GiB keeps its full value",
         kHead + fileLine("5368709120", kTime, "{app}\\big.bin") + "\r\n",
         status,
         {{"big.bin", "5.00 GB", kTime, "{app}\\", 5368709120LL}}},
        {"size field with letters is text",
         kHead + fileLine("12ab", kTime, "n") + "\r\n",
         status,
         {{"n", "12ab", kTime, "", 0}}},
        {"lone CR line ends",
         ";v\rh\r" + fileLine("1", kTime, "a") + "\r" + fileLine("2", kTime, "b"),
         "v",
         {{"a", "1 Byte(s)", kTime, "", 1}, {"b", "2 Byte(s)", kTime, "", 2}}},
        {"lone LF line ends",
         ";v\nh\n" + kSep + "\n" + fileLine("1", kTime, "a") + "\n" + kSep + "\n;e\n",
         "v",
         {{"a", "1 Byte(s)", kTime, "", 1}}},
        {"LF CR is two line ends",
         ";v\nh\n\r" + fileLine("1", kTime, "a") + "\n",
         "v",
         {{"", "", "", "", 0}, {"a", "1 Byte(s)", kTime, "", 1}}},
        {"double-byte names whose second byte is 0x5C",
         kHead + fileLine("3", kTime, "{app}\\" + kChinese + "\\" + kCheng + kJin) + "\r\n" +
             fileLine("4", kTime, "{app}\\" + kJin + "\\" + kChinese + kCheng) + "\r\n",
         status,
         {{kCheng + kJin, "3 Byte(s)", kTime, "{app}\\" + kChinese + "\\", 3},
          {kChinese + kCheng, "4 Byte(s)", kTime, "{app}\\" + kJin + "\\", 4}}},
        {"control characters and blanks trimmed from every field",
         kHead + "\t  12\x01     " + "\x02" + kTime + "\x1F  " + "  {app}\\ x.txt \x7F\x0B" + "\r\n",
         status,
         {{"x.txt \x7F", "12 Byte(s)", kTime, "{app}\\", 12}}},
    };
}

TEST(ParseListing, TranscriptsToRows)
{
    const LeadBytes lead = LeadBytes::Cp936();
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const ParsedListing parsed = ParseListing(c.transcript, kReadingLine, lead);
        EXPECT_TRUE(parsed.hasFirstLine);
        EXPECT_EQ(parsed.statusText, c.status);
        std::vector<ListingRow> rows;
        for (std::string_view line : parsed.fileLines) rows.push_back(BuildRow(line, lead, "."));
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_TRUE(c.rows[i] == rows[i]) << "row " << i << ": " << rows[i];
    }
}

TEST(ParseListing, EmptyTranscriptHasNoFirstLine)
{
    const ParsedListing parsed = ParseListing("", kReadingLine, LeadBytes::Cp936());
    EXPECT_FALSE(parsed.hasFirstLine);
    EXPECT_TRUE(parsed.fileLines.empty());
}

TEST(SplitLines, Endings)
{
    struct {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    } rows[] = {
        {"empty", "", {}},
        {"no break", "a", {"a"}},
        {"trailing CR LF adds no line", "a\r\n", {"a"}},
        {"two breaks give an empty line", "a\r\n\r\n", {"a", ""}},
        {"lone CR", "a\rb", {"a", "b"}},
        {"lone LF", "a\nb\n", {"a", "b"}},
        {"break first", "\r\nb", {"", "b"}},
        {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
    };
    for (const auto& r : rows) {
        std::vector<std::string> got;
        for (auto v : SplitLines(r.text)) got.emplace_back(v);
        EXPECT_EQ(got, r.lines) << r.name;
    }
}

TEST(BuildRow, SingleByteCodePageTakesHighBytesAsCharacters)
{
    // In code page 1252 the byte 0xE9 is a letter, so the backslash behind it ends the folder.
    const ListingRow row = BuildRow(fileLine("1", kTime, "{app}\\caf\xE9\\menu.txt"), LeadBytes(), ",");
    EXPECT_EQ(row.name, "menu.txt");
    EXPECT_EQ(row.folder, "{app}\\caf\xE9\\");
}

TEST(FormatSize, Table)
{
    struct {
        std::int64_t bytes;
        const char* text;
    } rows[] = {
        {0, "0 Byte(s)"},
        {1023, "1023 Byte(s)"},
        {1024, "1.00 KB"},
        {1152, "1.13 KB"}, // exactly 1.125: half rounds up
        {2560, "2.50 KB"},
        {1048575, "1024.00 KB"},
        {1048576, "1.00 MB"},
        {1073741823, "1024.00 MB"},
        {1073741824, "1.00 GB"},
        {5LL * 1073741824, "5.00 GB"},
        {INT64_MAX, "8589934592.00 GB"},
        {-5, "-5 Byte(s)"},
    };
    for (const auto& r : rows) EXPECT_EQ(FormatSize(r.bytes, "."), r.text) << r.bytes;
    EXPECT_EQ(FormatSize(2560, ","), "2,50 KB");
}

TEST(ParseInt64, Limits)
{
    std::int64_t v = 0;
    EXPECT_TRUE(ParseInt64("9223372036854775807", v));
    EXPECT_EQ(v, INT64_MAX);
    EXPECT_TRUE(ParseInt64("-9223372036854775808", v));
    EXPECT_EQ(v, INT64_MIN);
    EXPECT_TRUE(ParseInt64("+12", v));
    EXPECT_EQ(v, 12);
    for (const char* bad : {"9223372036854775808", "-9223372036854775809", "", "-", "+", "1 2", "12a", "0x10"})
        EXPECT_FALSE(ParseInt64(bad, v)) << bad;
}

TEST(Commands, LanguageSwitchOnlyWhenNotTheUsersDefault)
{
    const std::string exe = "C:\\Prog\\Innounp.exe";
    EXPECT_EQ(ListingCommand(exe, 2052, 2052, "", "C:\\SETUP~1.EXE"),
              "\"C:\\Prog\\Innounp.exe\" -v -m \"C:\\SETUP~1.EXE\"");
    EXPECT_EQ(ListingCommand(exe, 1033, 2052, " -pabc ", "C:\\S.EXE"),
              "\"C:\\Prog\\Innounp.exe\" -l1033 -v -m -pabc  \"C:\\S.EXE\"");
    EXPECT_EQ(ListingCommand(exe, 2052, 2052, "   ", "C:\\S.EXE"), "\"C:\\Prog\\Innounp.exe\" -v -m    \"C:\\S.EXE\"");
    EXPECT_EQ(UsageCommand(exe, 2052, 2052), "\"C:\\Prog\\Innounp.exe\"");
    EXPECT_EQ(UsageCommand(exe, 1033, 2052), "\"C:\\Prog\\Innounp.exe\" -l1033");
}

TEST(UsageColumnsToTabs, RunsReplacedInOrderWithoutOverlap)
{
    struct {
        const char* name;
        std::string in, out;
    } rows[] = {
        {"eight", "a        b", "a\tb"},
        {"nine is eight and one", "a         b", "a\t b"},
        {"ten is eight and two", "a          b", "a\t  b"},
        {"eleven is eight and three", "a           b", "a\t\tb"},
        {"seven is six and one", "a       b", "a\t b"},
        {"five is four and one", "a     b", "a\t b"},
        {"three", "a   b", "a\tb"},
        {"two stay", "a  b", "a  b"},
        {"sixteen", std::string("a") + std::string(16, ' ') + "b", "a\t\tb"},
    };
    for (const auto& r : rows) EXPECT_EQ(UsageColumnsToTabs(r.in), r.out) << r.name;
}

TEST(PrepareExtraParams, History)
{
    const LeadBytes lead = LeadBytes::Cp936();
    struct {
        const char* name;
        std::string typed;
        std::vector<std::string> before, after;
        std::string extra;
        ParamHistoryEdit::Kind kind;
        int from;
    } rows[] = {
        {"empty text changes nothing", "", {"", "-a"}, {"", "-a"}, "", ParamHistoryEdit::None, -1},
        {"blank-only text goes unchanged, not to the history", "  ", {"", "-a"}, {"", "-a"}, "  ",
         ParamHistoryEdit::None, -1},
        {"new text inserted at index 1 as typed", " -x ", {"", "-a"}, {"", " -x ", "-a"}, "  -x ",
         ParamHistoryEdit::Insert, -1},
        {"known text in another case moved, keeping its case", "-PASS", {"", "-a", "-b", "-Pass"},
         {"", "-Pass", "-a", "-b"}, " -PASS", ParamHistoryEdit::Move, 3},
        {"text already at index 1 stays", "-a", {"", "-a", "-b"}, {"", "-a", "-b"}, " -a",
         ParamHistoryEdit::None, -1},
        {"double-byte characters compared exactly", "\xD6\x41", {"", "\xD6\x61"}, {"", "\xD6\x41", "\xD6\x61"},
         " \xD6\x41", ParamHistoryEdit::Insert, -1},
    };
    for (auto& r : rows) {
        ParamHistoryEdit edit;
        std::vector<std::string> entries = r.before;
        EXPECT_EQ(PrepareExtraParams(r.typed, entries, lead, &edit), r.extra) << r.name;
        EXPECT_EQ(entries, r.after) << r.name;
        EXPECT_EQ(edit.kind, r.kind) << r.name;
        EXPECT_EQ(edit.from, r.from) << r.name;
    }
}

// One rule finds a password for the settings file and for the log: each row says whether the
// text holds one and what the log shows of it.
TEST(PasswordSwitch, FoundAndMaskedByOneRule)
{
    struct {
        const char* name;
        std::string in;
        bool holds;
        std::string masked;
    } rows[] = {
        {"empty", "", false, ""},
        {"a lone -p carries no password", "-p", false, "-p"},
        {"-p with its password", "-psecret", true, "-p******"},
        {"-p behind another switch", "-b -px", true, "-b -p*"},
        {"stored in clear before: -b -psecret", "-b -psecret", true, "-b -p******"},
        {"-p in front of another switch", " -psecret -b", true, " -p****** -b"},
        {"between switches, runs of blanks kept", " -x -pab  -y", true, " -x -p**  -y"},
        {"--px is another switch", "--px", false, "--px"},
        {"a-pb is no switch", "a-pb", false, "a-pb"},
        {"-P in capitals counts too", "-P1", true, "-P*"},
        {"tabs separate like blanks", "\t-pa\tb", true, "\t-p*\tb"},
        {"a lone -p takes the next piece", "-p secret -b", true, "-p ****** -b"},
        {"a lone -p at the end", "-b -p", false, "-b -p"},
        {"a lone -p before an empty quoted piece and a word", "-p \"\" pw", true, "-p \"\" **"},
        {"a quoted password keeps its quotes, its blank is masked", "-p\"my secret\" -b", true, "-p\"*********\" -b"},
        {"a blank in quotes right behind -p", "-p\" x\"", true, "-p\"**\""},
        {"-p and an empty quoted password", "-p\"\"", false, "-p\"\""},
        {"a quoted switch", "\"-psecret\"", true, "\"-p******\""},
        {"a quoted switch with a blank in it", "\"-p my\" -b", true, "\"-p***\" -b"},
        {"quotes inside the switch letters", "\"-\"psecret", true, "\"-\"p******"},
        {"a password in double-byte characters", "-p\xC3\xDC\xC2\xEB", true, "-p****"},
        {"-x, -m and a file mask", "-x -m *.dll", false, "-x -m *.dll"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(HoldsPasswordSwitch(r.in), r.holds) << r.name;
        EXPECT_EQ(MaskPasswordSwitches(r.in), r.masked) << r.name;
    }
}

}
