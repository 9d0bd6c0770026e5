/*
 * Checks how window settings, placement, parameter history and column widths are read from and
 * written to a settings store. The store is an in-memory one that logs each change and can be told
 * to fail at a chosen one, so tests can compare the exact order of writes and what is left after
 * an error. Reading tests feed stored text and compare the parsed values. Saving tests share one
 * window state and one expected write list, whose positions also serve as the failure points.
 */
#include "core/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <utility>
#include <vector>

using namespace quillon;

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes above 0x7F give where char is signed.
std::string Lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A settings file in memory: names ignore letter case, every change is recorded in order, and
// the change with index failAt (0-based) fails as an unwritable file does.
class MemoryIni : public IniStore {
public:
    // A missing file and an existing one without keys are different cases for the placement code,
    // so existence is held apart from the values. Set and WriteString both turn it on.
    explicit MemoryIni(bool exists = true) : exists_(exists) {}

    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const override
    {
        ++reads;
        auto it = values_.find({Lower(section), Lower(key)});
        return it == values_.end() ? def : it->second;
    }
    void WriteString(const std::string& section, const std::string& key, const std::string& value) override
    {
        // Recorded before the value is stored: if Change throws, the store is left as it was, like
        // a file that could not be written.
        Change(section + "/" + key + "=" + value);
        values_[{Lower(section), Lower(key)}] = value;
        exists_ = true;
    }
    void EraseSection(const std::string& section) override
    {
        Change("erase " + section);
        // erase returns the iterator after the removed element, so the loop goes on without
        // touching an invalid one.
        for (auto it = values_.begin(); it != values_.end();)
            it = it->first.first == Lower(section) ? values_.erase(it) : std::next(it);
    }
    bool FileExists() const override { return exists_; }
    std::vector<std::string> KeyNames(const std::string& section) const override
    {
        // Counted together with value reads, so a test can limit the total work of a load.
        ++reads;
        return KeysOf(section);
    }

    // Puts a value in without recording it.
    MemoryIni& Set(const std::string& section, const std::string& key, const std::string& value)
    {
        values_[{Lower(section), Lower(key)}] = value;
        exists_ = true;
        return *this;
    }
    std::optional<std::string> Get(const std::string& section, const std::string& key) const
    {
        auto it = values_.find({Lower(section), Lower(key)});
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    // Names come back in lower case and in text order, where 10 stands before 9. Code that wants
    // number order has to sort for itself, and the history test relies on that.
    std::vector<std::string> KeysOf(const std::string& section) const
    {
        std::vector<std::string> keys;
        for (const auto& [k, v] : values_)
            if (k.first == Lower(section)) keys.push_back(k.second);
        return keys;
    }

    std::vector<std::string> changes;
    // The default -1 never equals a change count, so nothing fails unless a test asks for it.
    int failAt = -1;
    mutable int reads = 0; // reads of values and of key lists

private:
    void Change(const std::string& what)
    {
        // The failing change is not logged, so the count stays at failAt and every later change
        // would fail too.
        if (static_cast<int>(changes.size()) == failAt) throw IniError("cannot write");
        changes.push_back(what);
    }

    bool exists_;
    std::map<std::pair<std::string, std::string>, std::string> values_;
};

// A parameter box's list; the exact-match search ignores ASCII letter case.
class Items : public ParamList {
public:
    explicit Items(std::vector<std::string> items) : items_(std::move(items)) {}
    int Count() const override { return static_cast<int>(items_.size()); }
    std::string Item(int i) const override { return items_.at(static_cast<size_t>(i)); }
    bool Holds(const std::string& text) const override
    {
        // Ignoring case here is what makes a stored -X count as a duplicate of -x in the history
        // test.
        return std::any_of(items_.begin(), items_.end(), [&](const std::string& s) { return Lower(s) == Lower(text); });
    }
    void Append(const std::string& text) override { items_.push_back(text); }
    const std::vector<std::string>& items() const { return items_; }

private:
    std::vector<std::string> items_;
};

constexpr int kScreenW = 1280, kScreenH = 1024;
// The client size, not the outer 650 by 445 that the placement rows expect, decides the centre.
constexpr int kClientW = 640, kClientH = 400;
// Centred by the designed client size: 1280/2 - 640/2, 1024/2 - 400/2.
constexpr int kCentreX = 320, kCentreY = 312;

}

// Expected values stand in the order on top, open destination, log visible, log lines, panel
// height. Text that is no number falls back to the key's own default, and any nonzero number
// counts as true, as 2 does.
TEST(Settings, FirstKeys)
{
    struct Row {
        const char* name;
        std::vector<std::pair<const char*, const char*>> config;
        FirstSettings expected;
    };
    const Row rows[] = {
        {"missing file gives the defaults", {}, {false, false, true, 1000, 65}},
        {"IsOnTop=yes is no number: default false", {{"IsOnTop", "yes"}}, {false, false, true, 1000, 65}},
        {"IsOnTop=2 is true", {{"IsOnTop", "2"}}, {true, false, true, 1000, 65}},
        {"LogMaxLine=0x10 is hexadecimal", {{"LogMaxLine", "0x10"}}, {false, false, true, 16, 65}},
        {"LogVisible=0 hides the log", {{"LogVisible", "0"}}, {false, false, false, 1000, 65}},
        {"LogVisible=no keeps the default true", {{"LogVisible", "no"}}, {false, false, true, 1000, 65}},
        {"key names ignore letter case", {{"isopendestdir", "1"}, {"LOGPANELHEIGHT", "50"}}, {false, true, true, 1000, 50}},
        {"LogPanelHeight=99 is read as it is", {{"LogPanelHeight", "99"}}, {false, false, true, 1000, 99}},
        {"invalid LogPanelHeight gives 65", {{"LogPanelHeight", "6 5"}}, {false, false, true, 1000, 65}},
    };
    for (const Row& r : rows) {
        // A row without keys stands for a missing file, not for an empty one.
        MemoryIni ini(!r.config.empty());
        for (const auto& [k, v] : r.config) ini.Set("Config", k, v);
        const FirstSettings s = ReadStartSettings(ini);
        EXPECT_EQ(s.isOnTop, r.expected.isOnTop) << r.name;
        EXPECT_EQ(s.isOpenDestDir, r.expected.isOpenDestDir) << r.name;
        EXPECT_EQ(s.logVisible, r.expected.logVisible) << r.name;
        EXPECT_EQ(s.logMaxLine, r.expected.logMaxLine) << r.name;
        EXPECT_EQ(s.logPanelHeight, r.expected.logPanelHeight) << r.name;
    }
}

// The stored 99 is a marker for a closed panel, not a height. Saving a closed panel replaces its
// percentage by 99, so reading it back can only give the default 65 together with the closed flag.
TEST(Settings, SplitterFromTheStoredPercent)
{
    EXPECT_EQ(SplitterFromStored(99).percent, 65) << "99: closed at the hot spot, 65 once reopened";
    EXPECT_TRUE(SplitterFromStored(99).hotSpotClosed);
    EXPECT_EQ(SplitterFromStored(50).percent, 50);
    EXPECT_FALSE(SplitterFromStored(50).hotSpotClosed);
    EXPECT_EQ(StoredPercent(65, true), 99);
    EXPECT_EQ(StoredPercent(50, false), 50);
}

// Expected values stand in the order maximised, resize, left, top, width, height. Each axis is
// judged alone: -800 + 640 is -160, wholly off the left, so only Left is centred, while -640 + 640
// is 0 and stays. At the far side Left 1260 = 1280 - 20 stays, and Top 1005 is one past 1024 - 20
// and is centred. In the extreme row -2147483648 + 2147483647 is -1, so Left is centred as well.
TEST(Settings, Placement)
{
    struct Row {
        const char* name;
        bool fileExists;
        std::vector<std::pair<const char*, const char*>> config;
        Placement expected;
    };
    const Row rows[] = {
        {"no file: centred, designed size", false, {}, {false, false, kCentreX, kCentreY, 650, 445}},
        {"file without placement keys: centred at the smallest size", true, {}, {false, true, kCentreX, kCentreY, 540, 415}},
        {"stored place and size", true, {{"Left", "100"}, {"Top", "50"}, {"Width", "700"}, {"height", "500"}},
         {false, true, 100, 50, 700, 500}},
        {"Left=-800 Width=640 lies wholly left: centred on that axis", true,
         {{"Left", "-800"}, {"Top", "50"}, {"Width", "640"}, {"height", "480"}}, {false, true, kCentreX, 50, 640, 480}},
        {"Left=-100 Width=640 is partly on screen: stays", true,
         {{"Left", "-100"}, {"Top", "50"}, {"Width", "640"}, {"height", "480"}}, {false, true, -100, 50, 640, 480}},
        {"Left=-640 Width=640 touches the edge: stays", true,
         {{"Left", "-640"}, {"Top", "50"}, {"Width", "640"}, {"height", "480"}}, {false, true, -640, 50, 640, 480}},
        {"Left at the screen width - 10: centred", true,
         {{"Left", "1270"}, {"Top", "50"}, {"Width", "640"}, {"height", "480"}}, {false, true, kCentreX, 50, 640, 480}},
        {"Left at the screen width - 20: stays", true,
         {{"Left", "1260"}, {"Top", "50"}, {"Width", "640"}, {"height", "480"}}, {false, true, 1260, 50, 640, 480}},
        {"Top=-500 height=480 lies wholly above: centred on that axis", true,
         {{"Left", "100"}, {"Top", "-500"}, {"Width", "640"}, {"height", "480"}}, {false, true, 100, kCentreY, 640, 480}},
        {"Top at the screen height - 19: centred", true,
         {{"Left", "100"}, {"Top", "1005"}, {"Width", "640"}, {"height", "480"}}, {false, true, 100, kCentreY, 640, 480}},
        {"no Width and height but Left: 540 by 415", true, {{"Left", "30"}, {"Top", "40"}}, {false, true, 30, 40, 540, 415}},
        {"size below the smallest takes the smallest", true,
         {{"Left", "30"}, {"Top", "40"}, {"Width", "100"}, {"height", "10"}}, {false, true, 30, 40, 540, 415}},
        {"invalid Left gives the centre", true, {{"Left", "left"}, {"Top", "40"}}, {false, true, kCentreX, 40, 540, 415}},
        {"WindowState=1: maximised, nothing else read", true, {{"WindowState", "1"}, {"Left", "-5000"}}, {true, false, 0, 0, 650, 445}},
        {"WindowState=0 reads the place", true, {{"WindowState", "0"}, {"Left", "10"}, {"Top", "20"}},
         {false, true, 10, 20, 540, 415}},
        {"extreme values do not overflow", true,
         {{"Left", "-2147483648"}, {"Top", "2147483647"}, {"Width", "2147483647"}, {"height", "600"}},
         {false, true, kCentreX, kCentreY, 2147483647, 600}},
    };
    for (const Row& r : rows) {
        MemoryIni ini(r.fileExists);
        for (const auto& [k, v] : r.config) ini.Set("Config", k, v);
        const Placement p = ReadPlacement(ini, kScreenW, kScreenH, kClientW, kClientH);
        EXPECT_EQ(p.maximised, r.expected.maximised) << r.name;
        // A maximised window has no place to compare, so the other figures in that row are not
        // checked.
        if (p.maximised) continue;
        EXPECT_EQ(p.resize, r.expected.resize) << r.name;
        EXPECT_EQ(p.left, r.expected.left) << r.name;
        EXPECT_EQ(p.top, r.expected.top) << r.name;
        EXPECT_EQ(p.width, r.expected.width) << r.name;
        EXPECT_EQ(p.height, r.expected.height) << r.name;
    }
}

// Item 0 of the list is the empty entry and stays in front; stored values follow it in number
// order. Only plain decimal names count, so 07 is not taken for 7. A gap such as 0 then 5 is
// passed over, because the names come from the key list and not from counting up.
TEST(Settings, ParamHistoryReading)
{
    struct Row {
        const char* name;
        int max;
        std::vector<std::pair<const char*, const char*>> keys;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {"keys 0 to max - 1 in order", 3, {{"0", "-a"}, {"1", "-b"}, {"2", "-c"}, {"3", "-d"}}, {"", "-a", "-b", "-c"}},
        {"empty values and duplicates (any case) are skipped", 10,
         {{"0", "-x"}, {"1", ""}, {"2", "-X"}, {"3", "-y"}}, {"", "-x", "-y"}},
        {"a gap does not end the reading", 10, {{"0", "-a"}, {"5", "-f"}}, {"", "-a", "-f"}},
        {"max below 1 reads nothing", 0, {{"0", "-a"}}, {""}},
        {"the largest max reads the keys the file holds", 2147483647,
         {{"0", "-a"}, {"1", "-b"}, {"2147483646", "-z"}, {"2147483647", "-beyond"}, {"07", "-seven"}}, {"", "-a", "-b", "-z"}},
        {"a large max reads them in number order", 200000, {{"10", "-k"}, {"9", "-j"}, {"199999", "-last"}},
         {"", "-j", "-k", "-last"}},
    };
    for (const Row& r : rows) {
        MemoryIni ini;
        for (const auto& [k, v] : r.keys) ini.Set("HistoryParam", k, v);
        Items list({""});
        LoadParamHistory(ini, r.max, list);
        EXPECT_EQ(list.items(), r.expected) << r.name;
        // One listing plus at most one read for each stored key. A loop over all numbers below max
        // would break this limit, and with the largest max it would hardly end.
        EXPECT_LE(ini.reads, static_cast<int>(r.keys.size()) + 1) << r.name << ": one key list, then the keys it names";
    }
    // A fresh store without the key shows the default of 10 before a value is set.
    MemoryIni ini;
    EXPECT_EQ(ReadHistoryParamMax(ini), 10);
    ini.Set("Config", "HistoryParamMax", "3");
    EXPECT_EQ(ReadHistoryParamMax(ini), 3);
}

// Item 1 is the newest and the empty item 0 is skipped. Keys are numbered by what is written, not
// by item: with max 2 and -pa, -x, -pb, -y, -w, the two -p entries are passed over, -x gets key 0,
// -y gets key 1, and -w is past the limit. A max below one acts as one. An entry is dropped when a
// word in it starts with -p and something follows, directly or after a space.
TEST(Settings, ParamHistorySaving)
{
    struct Row {
        const char* name;
        int max;
        std::vector<std::string> items;
        std::vector<std::string> expected; // keys "0", "1", ... in order
    };
    const Row rows[] = {
        {"max 3 with five entries writes the three newest", 3, {"", "e1", "e2", "e3", "e4", "e5"}, {"e1", "e2", "e3"}},
        {"fewer entries than max", 10, {"", "e1", "e2"}, {"e1", "e2"}},
        {"only the empty item 0: nothing", 10, {""}, {}},
        {"max 0 still writes the newest", 0, {"", "e1", "e2"}, {"e1"}},
        {"negative max still writes the newest", -4, {"", "e1", "e2"}, {"e1"}},
        {"a password is left out: -b -psecret", 10, {"", "-b -psecret", "-x", "-psecret -y", "-z"}, {"-x", "-z"}},
        {"entries left out do not count towards max", 2, {"", "-pa", "-x", "-pb", "-y", "-w"}, {"-x", "-y"}},
        {"max 0 writes the newest entry without a password", 0, {"", "-pa", "-x", "-y"}, {"-x"}},
        {"only passwords: nothing", 10, {"", "-pa", "-p b"}, {}},
        {"a lone -p and look-alikes are kept", 10, {"", "-p", "--px", "a-pb"}, {"-p", "--px", "a-pb"}},
    };
    for (const Row& r : rows) {
        MemoryIni ini;
        // Key 7 lies beyond anything the rows write, so it disappears only if the section is
        // erased.
        ini.Set("HistoryParam", "7", "old");
        StoreParamHistory(ini, Items(r.items), r.max);
        // The erase is expected even when no entry follows, and it must come first or it would
        // wipe the new keys.
        std::vector<std::string> changes{"erase HistoryParam"};
        for (size_t i = 0; i < r.expected.size(); ++i)
            changes.push_back("HistoryParam/" + std::to_string(i) + "=" + r.expected[i]);
        EXPECT_EQ(ini.changes, changes) << r.name;
        EXPECT_EQ(ini.KeysOf("HistoryParam").size(), r.expected.size()) << r.name << ": the old keys are gone";
    }
}

// The caller passes the width to use when the stored one is missing or invalid; 0x20 reads as 32.
TEST(Settings, ColumnWidths)
{
    MemoryIni ini;
    ini.Set("Config", "Column0Width", "200").Set("Config", "Column3Width", "wide").Set("Config", "column4width", "0x20");
    EXPECT_EQ(StoredColumnWidth(ini, 0, 120), 200);
    EXPECT_EQ(StoredColumnWidth(ini, 1, 60), 60) << "missing";
    EXPECT_EQ(StoredColumnWidth(ini, 3, 110), 110) << "invalid";
    EXPECT_EQ(StoredColumnWidth(ini, 4, 130), 32) << "letter case and hexadecimal";
    EXPECT_EQ(ColumnWidthKey(2), "Column2Width");
}

namespace {

// The numbers all differ from one another, so a value written under the wrong key shows up in the
// comparison. The maximised flag is left alone, and the expected writes count on it being off.
ClosingState NormalWindow()
{
    ClosingState s;
    s.isOnTop = true;
    s.isOpenDestDir = false;
    s.logVisible = true;
    s.logPanelHeight = 50;
    s.left = 10;
    s.top = 20;
    s.width = 700;
    s.height = 500;
    s.columnWidths = {121, 61, 91, 111, 131};
    return s;
}

// The positions matter, since the failure test uses them as failAt: 0 to 3 are the log and
// behaviour keys, 4 the window state, 5 to 8 the place and size, 9 the recent files, 10 the erase,
// 11 the one parameter entry and 12 to 16 the columns.
const std::vector<std::string> kNormalWrites = {
    "Config/IsOnTop=1", "Config/IsOpenDestDir=0", "Config/LogVisible=1", "Config/LogPanelHeight=50",
    "Config/WindowState=0", "Config/Left=10", "Config/Top=20", "Config/Width=700", "Config/height=500",
    "recent files",
    "erase HistoryParam", "HistoryParam/0=-a",
    "Config/Column0Width=121", "Config/Column1Width=61", "Config/Column2Width=91", "Config/Column3Width=111",
    "Config/Column4Width=131",
};

}

TEST(Settings, SavingWritesEverythingInOrder)
{
    MemoryIni ini;
    // Put in with Set, which leaves the change log empty, so the log below holds only what the
    // saving wrote.
    ini.Set("Config", "LogMaxLine", "77");
    // The callback adds a marker to the same log, which shows at what point of the saving the
    // recent files get their turn.
    EXPECT_TRUE(WriteSettings(ini, NormalWindow(), [&] { ini.changes.push_back("recent files"); }, Items({"", "-a"}), 10));
    EXPECT_EQ(ini.changes, kNormalWrites);
    EXPECT_EQ(ini.Get("Config", "LogMaxLine"), "77") << "never written, kept";
    EXPECT_FALSE(ini.Get("Config", "HistoryParamMax")) << "never written";
}

TEST(Settings, SavingAMaximisedWindowKeepsTheStoredPlace)
{
    MemoryIni ini;
    ini.Set("Config", "Left", "5").Set("Config", "Top", "6").Set("Config", "Width", "600").Set("Config", "height", "450");
    ClosingState s = NormalWindow();
    s.maximised = true;
    // An empty callback has to be accepted and simply skipped.
    EXPECT_TRUE(WriteSettings(ini, s, nullptr, Items({""}), 10));
    EXPECT_EQ(ini.Get("Config", "WindowState"), "1");
    EXPECT_EQ(ini.Get("Config", "Left"), "5");
    EXPECT_EQ(ini.Get("Config", "Top"), "6");
    EXPECT_EQ(ini.Get("Config", "Width"), "600");
    EXPECT_EQ(ini.Get("Config", "height"), "450");
    // Looks at the log as well as the values, since writing the old numbers back would leave the
    // values equal and still be a write.
    for (const std::string& c : ini.changes)
        for (const char* key : {"/Left=", "/Top=", "/Width=", "/height="})
            EXPECT_EQ(c.find(key), std::string::npos) << c;
}

TEST(Settings, TheFirstFailedWriteEndsTheSavingSilently)
{
    // Each row fails at one change; what came before is written, nothing after it.
    struct Row {
        const char* name;
        int failAt;
    };
    const Row rows[] = {
        {"first key", 0},
        {"window place", 6},
        {"the recent-file list", 9},
        {"erasing HistoryParam", 10},
        {"last column", 16},
    };
    for (const Row& r : rows) {
        MemoryIni ini;
        // The count is zero-based and equals the number of changes that succeed first: with 6,
        // WindowState and Left are written and Top fails.
        ini.failAt = r.failAt;
        bool recentSaved = false;
        const bool done = WriteSettings(ini, NormalWindow(),
                                        [&] {
                                            // The callback writes to the log directly and so
                                            // bypasses the store's own failure check; it has to
                                            // repeat the check for position 9 to fail.
                                            if (static_cast<int>(ini.changes.size()) == ini.failAt) throw IniError("cannot write");
                                            ini.changes.push_back("recent files");
                                            recentSaved = true;
                                        },
                                        Items({"", "-a"}), 10);
        EXPECT_FALSE(done) << r.name;
        // The first failAt entries of the full list are exactly what must have been written.
        const std::vector<std::string> before(kNormalWrites.begin(), kNormalWrites.begin() + r.failAt);
        EXPECT_EQ(ini.changes, before) << r.name;
        // Only the rows with 10 and 16 get past the callback; with 9 it throws before setting the
        // flag.
        EXPECT_EQ(recentSaved, r.failAt > 9) << r.name;
    }
}

TEST(Settings, AnyErrorEndsTheSaving)
{
    MemoryIni ini;
    // Throws an int, which no handler for IniError or std::exception would catch, so the saving
    // has to stop and return false on any type.
    EXPECT_FALSE(WriteSettings(ini, NormalWindow(), [] { throw 42; }, Items({"", "-a"}), 10));
    // Four general keys and five for the window come before the callback.
    EXPECT_EQ(ini.changes.size(), 9u) << "nothing after the recent-file list";
}
