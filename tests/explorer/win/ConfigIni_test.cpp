/*
 * Runs ConfigIni and the destination history functions against real profile files in a temporary
 * folder. Tests put raw text on disk with WriteFile, go through ConfigIni, and check the result
 * through ConfigIni again or, where the exact bytes matter, through ReadFile. Both helpers flush
 * the system's profile cache, since the cached and the stored contents could otherwise differ.
 * LockedFile makes writes fail for the tests of error handling. The history tests keep the order
 * load, add, save, which takes the list from the file into memory and back under the keys 0, 1, 2
 * and so on.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "core/Extraction.h"
#include "support/TestPaths.h"
#include "win/settings/ConfigIni.h"

using namespace quillon;

namespace {

void WriteFile(const std::string& path, const std::string& text)
{
    // Binary mode keeps each \r\n as given. The stream is a temporary that ends with this
    // statement, so the file is closed before the flush below.
    std::ofstream(path, std::ios::binary) << text;
    // Profile calls cache files; make sure they see the new contents.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
}

// Makes the file unwritable: the read-only attribute, and a handle that refuses writers (the
// attribute alone does not stop a process running as root under Wine).
class LockedFile {
public:
    explicit LockedFile(const std::string& path)
    {
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
        // Sharing for reading alone lets profile reads go on, while an open for writing fails with
        // a sharing violation as long as this handle lives.
        h_ = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    }
    // Gives up the handle; the read-only attribute stays on the file. Tests declare the lock after
    // their folder object, so the handle is closed before that object ends.
    ~LockedFile()
    {
        if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    }
    // A copy would close the same handle a second time.
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;
    bool Ok() const { return h_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE h_;
};

// Flushes first, so that profile writes still in the cache are on disk before the raw bytes are
// read. A file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path)
{
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}

TEST(ConfigIni, ValuesThroughTheFile)
{
    testpaths::TempFolder t("ini");
    const std::string f = t.File("Config.ini");
    WriteFile(f, "[Config]\r\nIsOnTop=yes\r\nLogVisible=2\r\nLogMaxLine=0x10\r\nbad=12a\r\nText=a b=c\r\n");
    ConfigIni ini(f);
    EXPECT_TRUE(ini.FileExists());
    EXPECT_FALSE(ini.ReadBool("Config", "IsOnTop", false));
    // Section and key names match in any letter case, and 2 counts as true just as 1 does.
    EXPECT_TRUE(ini.ReadBool("config", "logvisible", false));
    EXPECT_EQ(ini.ReadInteger("Config", "LogMaxLine", 1000), 16);
    // 12a is rejected as a whole: the default 5 comes back, not the leading 12.
    EXPECT_EQ(ini.ReadInteger("Config", "bad", 5), 5);
    EXPECT_EQ(ini.ReadInteger("Config", "missing", 5), 5);
    EXPECT_EQ(ini.ReadString("Config", "Text", "d"), "a b=c");
    EXPECT_EQ(ini.ReadString("Config", "missing", "d"), "d");

    ini.WriteInteger("Config", "Left", -12);
    ini.WriteBool("Config", "WindowState", true);
    ini.WriteBool("Config", "IsOnTop", false);
    // Read back as strings to check the stored form: a signed decimal number, and 1 or 0 for
    // booleans. The last one has replaced the yes that the file began with.
    EXPECT_EQ(ini.ReadString("Config", "Left", ""), "-12");
    EXPECT_EQ(ini.ReadString("Config", "WindowState", ""), "1");
    EXPECT_EQ(ini.ReadString("Config", "IsOnTop", ""), "0");
}

TEST(ConfigIni, LongValueReadsUpTo2047Characters)
{
    testpaths::TempFolder t("ini");
    ConfigIni ini(t.File("Config.ini"));
    // A long value is cut when read, not refused: 3000 characters are written and 2047 come back
    // instead of the default.
    ini.WriteString("S", "k", std::string(3000, 'v'));
    EXPECT_EQ(ini.ReadString("S", "k", "").size(), 2047u);
}

// Through the system's own profile calls: what is written comes back byte for byte, and a
// text the read would not change is stored as it is.
TEST(ConfigIni, TextsReadBackAsWritten)
{
    // storedAsItIs says whether the raw line in the file must be exactly key=text. Where it is
    // false, the plain text would lose blanks or a pair of quotes on reading, so the file has to
    // hold something else.
    struct Row {
        const char* name;
        std::string text;
        bool storedAsItIs;
    };
    const Row rows[] = {
        {"neither quotes nor blanks", "-b -x", true},
        {"double quotes at both ends", "\"-x\" \"-y\"", false},
        {"single quotes at both ends", "'-e'", false},
        {"blanks at both ends", " -b ", false},
        {"a blank in front only", " -b", false},
        {"a blank at the end only", "D:\\out ", false},
        {"tabs at the ends", "\t-b\t", false},
        {"blanks and double quotes", " \"-x\" ", false},
        {"single quotes and a blank", "'-e' ", false},
        {"two double quotes", "\"\"", false},
        {"two single quotes", "''", false},
        {"one double quote", "\"", true},
        {"a quote at one end only", "\"-x", true},
        {"different quotes at the ends", "\"-x'", true},
        {"quotes inside only", "-d\"a b\" -y", true},
        {"double-byte text with full-width blanks", "\xA1\xA1-b \xC3\xDC\xA1\xA1", true},
        // The read gives at most 2047 bytes of the stored value, its extra quotes counted.
        {"2046 bytes with blanks at both ends", " " + std::string(2044, 'v') + " ", false},
    };
    testpaths::TempFolder t("ini");
    const std::string f = t.File("Config.ini");
    {
        // The writing object ends with this block, and a second one does the reading, so the
        // answers come from the file and not from anything the first might have kept.
        ConfigIni ini(f);
        for (size_t i = 0; i < std::size(rows); ++i) ini.WriteString("HistoryParam", std::to_string(i), rows[i].text);
    }
    const std::string file = ReadFile(f);
    ConfigIni again(f);
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        EXPECT_EQ(again.ReadString("HistoryParam", std::to_string(i), "<none>"), r.text) << r.name;
        // The line breaks on both sides pin the whole line: without the first, key 1 would also
        // match inside 11=, and without the last, a longer value would match by its beginning. Key
        // 0 has a break before it too, after the section header.
        const std::string line = "\r\n" + std::to_string(i) + "=" + r.text + "\r\n";
        EXPECT_EQ(file.find(line) != std::string::npos, r.storedAsItIs) << r.name;
    }
}

// Values that an earlier version wrote without the extra quotes read as they always did.
TEST(ConfigIni, EarlierValuesReadAsBefore)
{
    testpaths::TempFolder t("ini");
    const std::string f = t.File("Config.ini");
    // The system's read takes off one outer pair of matching quotes and the blanks outside it. So
    // key 0 loses its first and last quote but keeps the two inner ones, and key 4 keeps the
    // blanks that stood within its quotes.
    WriteFile(f, "[HistoryParam]\r\n0=\"-x\" \"-y\"\r\n1='-e'\r\n2= -b \r\n3=-b -x\r\n4=\" -c \"\r\n");
    ConfigIni ini(f);
    const char* expected[] = {"-x\" \"-y", "-e", "-b", "-b -x", " -c "};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ini.ReadString("HistoryParam", std::to_string(i), ""), expected[i]) << "key " << i;
}

TEST(ConfigIni, KeyNamesOfASection)
{
    testpaths::TempFolder t("ini");
    const std::string f = t.File("Config.ini");
    std::string big = "[Big]\r\n";
    for (int i = 0; i < 3000; ++i) big += std::to_string(i) + "=v\r\n";
    // Four awkward keys: blanks around the name, numbers out of order, a leading zero and a name
    // that occurs twice.
    WriteFile(f, "[HistoryDir]\r\n 1 = D:\\b\r\n0=D:\\a\r\n07=x\r\n1=dup\r\n[Other]\r\n5=y\r\n" + big);
    ConfigIni ini(f);
    // The names come in file order with the blanks trimmed and the repeated 1 kept; sorting and
    // dropping is left to HistoryKeys.
    EXPECT_EQ(ini.KeyNames("historydir"), (std::vector<std::string>{"1", "0", "07", "1"}));
    EXPECT_TRUE(ini.KeyNames("Missing").empty());
    const std::vector<std::string> names = ini.KeyNames("Big");
    ASSERT_EQ(names.size(), 3000u) << "a list longer than the first buffer";
    EXPECT_EQ(names.front(), "0");
    EXPECT_EQ(names.back(), "2999");
    // HistoryKeys gives numbers in rising order, each once. 07 is left out instead of being read
    // as 7.
    EXPECT_EQ(HistoryKeys(ini, "HistoryDir", 2147483647), (std::vector<int>{0, 1}));
    EXPECT_TRUE(ConfigIni(t.File("none.ini")).KeyNames("HistoryDir").empty()) << "no file";
}

TEST(ConfigIni, MissingFileAndFirstWrite)
{
    testpaths::TempFolder t("ini");
    ConfigIni ini(t.File("Config.ini"));
    EXPECT_FALSE(ini.FileExists());
    EXPECT_EQ(ini.ReadInteger("Config", "HistoryDirMax", 10), 10);
    // With no file there is nothing to erase, and that is no error, unlike an erase that the file
    // refuses.
    EXPECT_NO_THROW(ini.EraseSection("HistoryDir"));
    ini.WriteString("HistoryDir", "0", "D:\\x");
    EXPECT_TRUE(ini.FileExists());
}

TEST(ConfigIni, EraseSectionLeavesOthers)
{
    testpaths::TempFolder t("ini");
    const std::string f = t.File("Config.ini");
    WriteFile(f, "[Config]\r\nA=1\r\n[HistoryDir]\r\n0=D:\\x\r\n1=D:\\y\r\n");
    ConfigIni ini(f);
    ini.EraseSection("historydir");
    EXPECT_EQ(ini.ReadString("HistoryDir", "0", "none"), "none");
    EXPECT_EQ(ini.ReadString("Config", "A", ""), "1");
    // Looks at the raw bytes because a profile read gives the default for an empty section as well
    // as for a missing one; the header itself must be gone.
    EXPECT_EQ(ReadFile(f).find("HistoryDir"), std::string::npos);
}

TEST(ConfigIni, ReadOnlyFileRaises)
{
    testpaths::TempFolder t("ini");
    const std::string f = t.File("Config.ini");
    WriteFile(f, "[HistoryDir]\r\n0=D:\\old\r\n");
    LockedFile lock(f);
    ASSERT_TRUE(lock.Ok());
    ConfigIni ini(f);
    EXPECT_THROW(ini.WriteString("HistoryDir", "1", "D:\\new"), IniError);
    EXPECT_THROW(ini.EraseSection("HistoryDir"), IniError);
}

// The destination history on real profile files, as the extraction keeps it.
TEST(ConfigIni, DestinationHistory)
{
    std::string ten = "[Config]\r\nHistoryDirMax=10\r\n[HistoryDir]\r\n";
    for (int i = 0; i < 10; ++i) ten += std::to_string(i) + "=D:\\h" + std::to_string(i) + "\r\n";
    struct Case {
        const char* name;
        std::string file;
        std::string dest;
        std::vector<std::string> expectedKeys; // "0", "1", ... then nothing
    };
    // The expected list: the new folder, then h0 to h8. That makes ten again, so h9 has fallen
    // out.
    std::vector<std::string> pushed = {"D:\\new"};
    for (int i = 0; i < 9; ++i) pushed.push_back("D:\\h" + std::to_string(i));
    const Case cases[] = {
        {"known entry in any case keeps its place",
         "[HistoryDir]\r\n0=D:\\a\r\n1=D:\\Out\r\n2=D:\\c\r\n", "d:\\OUT", {"D:\\a", "D:\\Out", "D:\\c"}},
        {"new destination becomes key 0", "[HistoryDir]\r\n0=D:\\a\r\n", "E:\\new", {"E:\\new", "D:\\a"}},
        {"ten entries: the tenth is pushed out", ten, "D:\\new", pushed},
        {"empty values and duplicates of the file are dropped",
         "[HistoryDir]\r\n0=D:\\a\r\n1=\r\n2=d:\\A\r\n3=D:\\b\r\n", "D:\\a", {"D:\\a", "D:\\b"}},
        {"no file yet", "", "D:\\first", {"D:\\first"}},
        {"the largest HistoryDirMax reads the keys the file holds",
         "[Config]\r\nHistoryDirMax=2147483647\r\n[HistoryDir]\r\n0=D:\\a\r\n5=D:\\f\r\n2147483646=D:\\z\r\n",
         "D:\\new", {"D:\\new", "D:\\a", "D:\\f", "D:\\z"}},
        {"a destination with blanks at its ends comes back as typed",
         "[HistoryDir]\r\n0=D:\\a\r\n", " D:\\Out\\ ", {" D:\\Out\\ ", "D:\\a"}},
    };
    for (const Case& c : cases) {
        testpaths::TempFolder t("ini");
        const std::string f = t.File("Config.ini");
        // An empty text stands for no file at all, so the save has to create it.
        if (!c.file.empty()) WriteFile(f, c.file);
        ConfigIni ini(f);
        const int max = ReadHistoryDirMax(ini);
        std::vector<std::string> list = LoadDestinationHistory(ini, max);
        AddDestination(list, c.dest);
        SaveDirHistory(ini, list, max);
        for (std::size_t k = 0; k <= c.expectedKeys.size(); ++k) {
            const std::string want = k < c.expectedKeys.size() ? c.expectedKeys[k] : "<none>";
            EXPECT_EQ(ini.ReadString("HistoryDir", std::to_string(k), "<none>"), want) << c.name << ", key " << k;
        }
    }
}

TEST(ConfigIni, HistoryDirMaxZeroOrBelowLeavesNoSection)
{
    for (const char* max : {"0", "-2"}) {
        testpaths::TempFolder t("ini");
        const std::string f = t.File("Config.ini");
        WriteFile(f, std::string("[Config]\r\nHistoryDirMax=") + max + "\r\n[HistoryDir]\r\n0=D:\\a\r\n");
        ConfigIni ini(f);
        const int m = ReadHistoryDirMax(ini);
        std::vector<std::string> list = LoadDestinationHistory(ini, m);
        // The entry in the file is ignored when the maximum leaves no room, and the save below
        // must remove it along with the new one.
        EXPECT_TRUE(list.empty()) << max;
        AddDestination(list, "D:\\new");
        SaveDirHistory(ini, list, m);
        EXPECT_EQ(ReadFile(f).find("[HistoryDir]"), std::string::npos) << max;
    }
}

TEST(ConfigIni, UnwritableFileDoesNotStopSaving)
{
    testpaths::TempFolder t("ini");
    const std::string f = t.File("Config.ini");
    WriteFile(f, "[HistoryDir]\r\n0=D:\\old\r\n");
    LockedFile lock(f);
    ASSERT_TRUE(lock.Ok());
    ConfigIni ini(f);
    std::vector<std::string> list = LoadDestinationHistory(ini, 10);
    AddDestination(list, "D:\\new");
    // ConfigIni throws IniError on such a file, as ReadOnlyFileRaises shows; the history save must
    // not let it out, and the old entry stays.
    EXPECT_NO_THROW(SaveDirHistory(ini, list, 10));
    EXPECT_EQ(ini.ReadString("HistoryDir", "0", ""), "D:\\old");
}
