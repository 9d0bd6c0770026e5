#include <gtest/gtest.h>

#include "support/MemoryIni.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/Extraction.h"

using namespace quillon;

namespace {

using testini::MemoryIni;

class FakeFolders : public FolderProbe {
public:
    std::set<std::string> folders; // without trailing backslash
    bool FolderExists(const std::string& p) const override
    {
        std::string q = p;
        if (q.size() > 1 && q.back() == '\\') q.pop_back();
        return folders.count(q) != 0;
    }
};

// A GBK character (D6 D0), and characters whose trail bytes equal '|' and '\'.
const std::string kHan = "\xD6\xD0";
const std::string kTrailBar = "\x81\x7C";
const std::string kTrailBackslash = "\x81\x5C";

}

TEST(Extraction, ComposeCommand)
{
    const std::string u = "C:\\Prog\\Innounp.exe";
    const std::string d = "C:\\OUT~1";
    struct Case {
        const char* name;
        std::optional<int> lang;
        const char* extra;
        const char* setup;
        bool all;
        std::vector<std::string> names;
        std::string expected;
    };
    const Case cases[] = {
        {"all items", std::nullopt, "", "C:\\s.exe", true, {},
         "\"" + u + "\" -y -x -m -d\"" + d + "\"  \"C:\\s.exe\" *"},
        {"one item of one is all items", std::nullopt, "", "C:\\s.exe", true, {},
         "\"" + u + "\" -y -x -m -d\"" + d + "\"  \"C:\\s.exe\" *"},
        {"two of three in list order, trailing blank", std::nullopt, "", "C:\\s.exe", false, {"a.dll", "b.txt"},
         "\"" + u + "\" -y -x -m -d\"" + d + "\"  \"C:\\s.exe\" \"a.dll\" \"b.txt\" "},
        {"duplicate captions stay twice", std::nullopt, "", "C:\\s.exe", false, {"x.ini", "x.ini"},
         "\"" + u + "\" -y -x -m -d\"" + d + "\"  \"C:\\s.exe\" \"x.ini\" \"x.ini\" "},
        {"extra -b as prepared with its blank", std::nullopt, " -b", "C:\\s.exe", true, {},
         "\"" + u + "\" -y -x -m -d\"" + d + "\"  -b \"C:\\s.exe\" *"},
        {"blank-only extra unchanged", std::nullopt, "   ", "C:\\s.exe", true, {},
         "\"" + u + "\" -y -x -m -d\"" + d + "\"     \"C:\\s.exe\" *"},
        {"other language, all", 1033, "", "C:\\s.exe", true, {},
         "\"" + u + "\" -l1033 -y -x -m -d\"" + d + "\"  \"C:\\s.exe\" *"},
        {"other language, selected", 1033, " -b", "C:\\s.exe", false, {"a.dll"},
         "\"" + u + "\" -l1033 -y -x -m -d\"" + d + "\"  -b \"C:\\s.exe\" \"a.dll\" "},
        {"setup path with blanks stays long and quoted", std::nullopt, "", "C:\\My Files\\tool setup.exe", true, {},
         "\"" + u + "\" -y -x -m -d\"" + d + "\"  \"C:\\My Files\\tool setup.exe\" *"},
    };
    for (const Case& c : cases) {
        ExtractCommandParts p;
        p.unpackerPath = u;
        p.shortDestination = d;
        p.extraParams = c.extra;
        p.setupPath = c.setup;
        p.languageId = c.lang;
        p.allItems = c.all;
        p.selectedCaptions = c.names;
        EXPECT_EQ(ComposeExtractCommand(p), c.expected) << c.name;
    }
}

TEST(Extraction, EmptyShortDestination)
{
    ExtractCommandParts p;
    p.unpackerPath = "C:\\Innounp.exe";
    p.setupPath = "C:\\s.exe";
    EXPECT_EQ(ComposeExtractCommand(p), "\"C:\\Innounp.exe\" -y -x -m -d\"\"  \"C:\\s.exe\" *");
}

TEST(Extraction, CaptionWithQuoteIsFound)
{
    EXPECT_FALSE(FindQuotedCaption({"a.dll", "b.txt"}));
    EXPECT_EQ(FindQuotedCaption({"a.dll", "b\" -o\"x", "c\""}), std::optional<std::size_t>(1));
}

TEST(Extraction, ExplorerGetsTheDestinationAsOneArgument)
{
    struct Case { std::string dest; std::string expected; };
    const Case cases[] = {
        {"D:\\out\\", "D:\\out\\"},
        {"D:\\my out\\", "\"D:\\my out\""},
        {"D:\\a,b", "\"D:\\a,b\""},
        {"D:\\a b", "\"D:\\a b\""},
        {"D:\\" + kTrailBackslash + " x", "\"D:\\" + kTrailBackslash + " x\""},
        {"D:\\x " + kTrailBackslash, "\"D:\\x " + kTrailBackslash + "\""},
    };
    for (const Case& c : cases) EXPECT_EQ(ExplorerArgument(c.dest), c.expected) << c.dest;
}

TEST(Extraction, ProposedDestination)
{
    struct Case { const char* setup; std::string expected; };
    const Case cases[] = {
        {"C:\\Downloads\\tool-setup.exe", "C:\\Downloads\\tool-setup\\"},
        {"C:\\x\\a.b.exe", "C:\\x\\a.b\\"},
        {"C:\\x\\setup", "C:\\x\\setup\\"},
        {"C:\\x.d\\setup", "C:\\x.d\\setup\\"},
    };
    for (const Case& c : cases) EXPECT_EQ(ProposedDestination(c.setup), c.expected) << c.setup;
    // A trail byte equal to a backslash is no folder separator.
    EXPECT_EQ(ProposedDestination("C:\\" + kTrailBackslash + ".exe"), "C:\\" + kTrailBackslash + "\\");
}

TEST(Extraction, ValidDestPath)
{
    // 3 + 2 * 128 + 1 = 260 bytes, 3 + 2 * 129 = 261 bytes.
    std::string s260 = "D:\\";
    for (int i = 0; i < 128; ++i) s260 += kHan;
    s260 += "a";
    std::string s261 = "D:\\";
    for (int i = 0; i < 129; ++i) s261 += kHan;
    ASSERT_EQ(s260.size(), 260u);
    ASSERT_EQ(s261.size(), 261u);

    struct Case { std::string name; std::string text; bool valid; };
    std::vector<Case> cases = {
        {"empty", "", false},
        {"plain", "D:\\out", true},
        {"slashes", "D:/out/x", true},
        {"relative with blanks", " out\\new ", true},
        {"260 bytes with double-byte characters", s260, true},
        {"261 bytes with double-byte characters", s261, false},
        {"261 single bytes", std::string(261, 'a'), false},
        {"trail byte equal to bar is part of a character", "D:\\" + kTrailBar, true},
        {"bar after a double-byte character", "D:\\" + kHan + "|", false},
    };
    for (char bad : std::string("\"*<>?|"))
        cases.push_back({std::string("forbidden ") + bad, std::string("D:\\out") + bad + "\\x", false});
    for (const Case& c : cases) EXPECT_EQ(ValidDestPath(c.text), c.valid) << c.name;
}

TEST(Extraction, WalkUpToExistingFolder)
{
    FakeFolders f;
    f.folders = {"D:", "D:\\a", "C:", "C:\\x"};
    struct Case { const char* name; std::string path; std::optional<std::string> expected; };
    const Case cases[] = {
        {"deep path of which only D:\\a exists", "D:\\a\\b\\c", std::string("D:\\a\\")},
        {"existing folder stays as typed", "D:\\a", std::string("D:\\a")},
        {"existing file gives its folder", "C:\\x\\f.txt", std::string("C:\\x\\")},
        {"trailing backslash", "D:\\a\\b\\", std::string("D:\\a\\")},
        {"missing drive makes no progress", "Q:", std::nullopt},
        {"missing drive with backslash", "Q:\\new", std::nullopt},
        {"relative name without existing part", "out\\new", std::nullopt},
        {"empty box", "", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(NearestExistingFolder(c.path, f), c.expected) << c.name;
}

TEST(Extraction, HistoryFill)
{
    MemoryIni ini;
    auto& s = ini.data["historydir"];
    s["0"] = "D:\\one";
    s["1"] = "";
    s["2"] = "d:\\ONE";
    s["3"] = "E:\\two";
    s["4"] = "F:\\beyond";
    EXPECT_EQ(LoadDestinationHistory(ini, 4), (std::vector<std::string>{"D:\\one", "E:\\two"}));
    EXPECT_EQ(LoadDestinationHistory(ini, 10), (std::vector<std::string>{"D:\\one", "E:\\two", "F:\\beyond"}));
    EXPECT_TRUE(LoadDestinationHistory(ini, 0).empty());
    EXPECT_TRUE(LoadDestinationHistory(ini, -3).empty());

    s["2147483646"] = "G:\\top";
    s["2147483647"] = "H:\\beyond";
    s["04"] = "I:\\not a key the program writes";
    ini.reads = 0;
    EXPECT_EQ(LoadDestinationHistory(ini, 2147483647),
              (std::vector<std::string>{"D:\\one", "E:\\two", "F:\\beyond", "G:\\top"}));
    EXPECT_EQ(ini.reads, 6) << "the keys 0 to 4 and 2147483646, nothing in between";
}

TEST(Extraction, HistoryCaseIgnoresOnlyAsciiLetters)
{
    // "\x81\x41" and "\x81\x61" are two different double-byte characters.
    std::vector<std::string> list = {"D:\\\x81\x41"};
    EXPECT_FALSE(FindHistoryEntry(list, "D:\\\x81\x61"));
    EXPECT_EQ(FindHistoryEntry(list, "d:\\\x81\x41"), std::optional<std::size_t>(0));
}

TEST(Extraction, HistoryAfterOk)
{
    struct Case {
        const char* name;
        std::vector<std::string> list;
        std::string dest;
        int max;
        std::map<std::string, std::string> expected;
        bool section;
    };
    std::vector<std::string> ten;
    for (int i = 0; i < 10; ++i) ten.push_back("D:\\h" + std::to_string(i));
    std::map<std::string, std::string> pushed = {{"0", "D:\\new"}};
    for (int i = 0; i < 9; ++i) pushed[std::to_string(i + 1)] = "D:\\h" + std::to_string(i);
    const Case cases[] = {
        {"known entry in other case keeps its place", {"D:\\a", "D:\\b"}, "d:\\B", 10,
         {{"0", "D:\\a"}, {"1", "D:\\b"}}, true},
        {"new entry becomes key 0", {"D:\\a"}, "D:\\new", 10, {{"0", "D:\\new"}, {"1", "D:\\a"}}, true},
        {"tenth entry pushed out", ten, "D:\\new", 10, pushed, true},
        {"max 0 leaves no section", {"D:\\a"}, "D:\\new", 0, {}, false},
        {"negative max leaves no section", {}, "D:\\new", -1, {}, false},
        {"typed text kept as it is", {}, " D:\\Out\\ ", 10, {{"0", " D:\\Out\\ "}}, true},
    };
    for (const Case& c : cases) {
        MemoryIni ini;
        ini.data["historydir"]["7"] = "stale";
        std::vector<std::string> list = c.list;
        AddDestination(list, c.dest);
        SaveDirHistory(ini, list, c.max);
        EXPECT_EQ(ini.HasSection("HistoryDir"), c.section) << c.name;
        if (c.section) {
            EXPECT_EQ(ini.Section("HistoryDir"), c.expected) << c.name;
        }
    }
}

TEST(Extraction, HistorySaveStopsAtFirstError)
{
    MemoryIni ini;
    ini.writesBeforeFailure = 1;
    EXPECT_NO_THROW(SaveDirHistory(ini, {"D:\\a", "D:\\b", "D:\\c"}, 10));
    EXPECT_EQ(ini.Section("HistoryDir"), (std::map<std::string, std::string>{{"0", "D:\\a"}}));

    MemoryIni locked;
    locked.data["historydir"]["0"] = "D:\\old";
    locked.eraseFails = true;
    EXPECT_NO_THROW(SaveDirHistory(locked, {"D:\\new"}, 10));
    EXPECT_EQ(locked.Section("HistoryDir"), (std::map<std::string, std::string>{{"0", "D:\\old"}}));
}

TEST(Extraction, HistoryDirMax)
{
    MemoryIni ini;
    EXPECT_EQ(ReadHistoryDirMax(ini), 10);
    ini.data["config"]["historydirmax"] = "0x3";
    EXPECT_EQ(ReadHistoryDirMax(ini), 3);
    ini.data["config"]["historydirmax"] = "many";
    EXPECT_EQ(ReadHistoryDirMax(ini), 10);
}
