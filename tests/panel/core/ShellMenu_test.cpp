#include <gtest/gtest.h>

#include <map>

#include "core/ShellMenu.h"

namespace {

bool Gbk(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Keys as a map from path to default value; a key without a default value maps to nothing.
class FakeStore : public ShellMenuStore {
public:
    void WriteText(const std::string& keyPath, const std::string& valueName,
                   const std::string& text) override
    {
        writes.push_back(keyPath + "|" + valueName + "|" + text);
        if (!refuseWrites) keys[keyPath] = text;
    }
    long DeleteKey(const std::string& keyPath) override
    {
        if (refuseDeletes) return 5;
        return keys.erase(keyPath) ? 0 : 2;
    }
    bool ReadDefault(const std::string& keyPath, size_t size, std::string& buffer) override
    {
        const auto k = keys.find(keyPath);
        if (k == keys.end() || k->second.empty() || k->second.size() + 1 > size) return false;
        buffer.assign(size, ' ');
        buffer.replace(0, k->second.size() + 1, k->second.c_str(), k->second.size() + 1);
        return true;
    }

    std::map<std::string, std::string> keys;
    std::vector<std::string> writes;
    bool refuseWrites = false;
    bool refuseDeletes = false;
};

const char* const kVerb = "exefile\\shell\\Vindral";
const char* const kKey = "exefile\\shell\\Vindral\\command";

TEST(ShellMenu, FullPathAndCommand)
{
    struct Case {
        const char* name;
        std::string folder;
        std::string exe;
        std::string fullPath;
    };
    const Case cases[] = {
        {"plain folder", "C:\\Tools", "ostrel", "C:\\Tools\\ostrel.exe"},
        {"drive root gives one backslash", "C:\\", "ostrel", "C:\\ostrel.exe"},
        {"name keeps its case, extension is lower case", "D:\\A b", "OSTREL", "D:\\A b\\OSTREL.exe"},
        {"double-byte folder ending in 0x5C", "D:\\\xB1\x5C", "o", "D:\\\xB1\x5C\\o.exe"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProgramFullPath(c.folder, c.exe, Gbk), c.fullPath) << c.name;
        FakeStore store;
        WriteShellMenuCommand(store, kKey, "", c.folder, c.exe, Gbk);
        ASSERT_EQ(store.writes.size(), 1u) << c.name;
        EXPECT_EQ(store.writes[0], std::string(kKey) + "||\"" + c.fullPath + "\" \"%1\"") << c.name;
        EXPECT_TRUE(IsShellMenuRegistered(store, kKey, c.folder, c.exe, Gbk)) << c.name;
    }
}

TEST(ShellMenu, RegisteredOnlyWhenTheValueHoldsThisProgram)
{
    struct Case {
        const char* name;
        bool present;
        std::string value;
        bool registered;
    };
    const std::string mine = "C:\\Tools\\ostrel.exe";
    const Case cases[] = {
        {"the plain form", true, "\"" + mine + "\" \"%1\"", true},
        {"inside a longer hand-edited line", true, "cmd /c \"" + mine + "\" -x \"%1\"", true},
        {"without quotes or %1", true, mine, true},
        {"another copy's folder", true, "\"D:\\Other\\ostrel.exe\" \"%1\"", false},
        {"other letter case", true, "\"C:\\TOOLS\\ostrel.exe\" \"%1\"", false},
        {"no key", false, "", false},
        {"key without default value", true, "", false},
        {"longer than the 1024-byte buffer", true, "\"" + mine + "\" " + std::string(1100, 'x'),
         false},
    };
    for (const Case& c : cases) {
        FakeStore store;
        if (c.present) store.keys[kKey] = c.value;
        EXPECT_EQ(IsShellMenuRegistered(store, kKey, "C:\\Tools", "ostrel", Gbk), c.registered)
            << c.name;
    }
}

TEST(ShellMenu, TheBoxShowsWhatTheRegistryHoldsAfterAClick)
{
    struct Case {
        const char* name;
        const char* before;  // the command value before the click; null: no entry
        bool refuseWrites;
        bool refuseDeletes;
        bool ticked;         // the click's new state
        bool shown;          // what the box then shows
        bool entryLeft;      // whether the command key is still there
    };
    const std::string mine = "\"C:\\Tools\\ostrel.exe\" \"%1\"";
    const std::string other = "\"D:\\Other\\ostrel.exe\" \"%1\"";
    const Case cases[] = {
        {"tick written", nullptr, false, false, true, true, true},
        {"tick refused", nullptr, true, false, true, false, false},
        {"tick refused over another copy's entry", other.c_str(), true, false, true, false, true},
        {"tick refused over this copy's readable entry", mine.c_str(), true, false, true, true,
         true},
        {"untick deleted", mine.c_str(), false, false, false, false, false},
        {"untick refused", mine.c_str(), false, true, false, true, true},
        {"untick with no entry", nullptr, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        FakeStore store;
        if (c.before) {
            store.keys[kVerb] = "";
            store.keys[kKey] = c.before;
        }
        store.refuseWrites = c.refuseWrites;
        store.refuseDeletes = c.refuseDeletes;
        EXPECT_EQ(ClickShellMenuBox(store, c.ticked, kVerb, "C:\\Tools", "ostrel", Gbk), c.shown)
            << c.name;
        EXPECT_EQ(store.keys.count(kKey) == 1, c.entryLeft) << c.name;
        if (!c.entryLeft) {
            EXPECT_EQ(store.keys.count(kVerb), 0u) << c.name;
        }
    }
}

}
