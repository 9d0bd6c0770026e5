/*
 * Runs the recent-files list against an in-memory menu, file system and settings store, so each
 * result can be read back as plain data. A Fixture wires the three fakes to one list. The tests
 * add, choose, load or save entries and then compare the menu's hints from the first index after
 * the fixed items on, because the hint holds the full path while the caption may be shortened.
 * Fixed items come first in the same menu, so menu indexes and list positions differ by Keep.
 */
#include "core/RecentList.h"

#include <gtest/gtest.h>

#include "support/MemoryIni.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace quillon;

namespace {

// A menu as a list of items; fixed items carry an empty hint and a name in the caption.
struct Item {
    // The hint identifies the file and the caption is what the menu shows; the two differ once
    // short captions are on.
    std::string caption, hint, shortCut;
    int serial; // which creation the item came from: a removed item never comes back
};

class FakeMenu : public RecentMenu {
public:
    std::vector<Item> items;
    // Counts insertions and only grows; Remove does not lower it. An unchanged count across an Add
    // therefore proves that an existing item was reused, even where the hints alone would look the
    // same.
    int created = 0;

    explicit FakeMenu(int fixed = 0)
    {
        // Fixed items get serials -1, -2 and so on, which cannot clash with those of inserted
        // items, counted from 0.
        for (int i = 0; i < fixed; ++i) items.push_back({"fixed" + std::to_string(i), "", "", -1 - i});
    }
    int Count() const override { return static_cast<int>(items.size()); }
    std::string Hint(int i) const override { return items.at(static_cast<size_t>(i)).hint; }
    // Unlike Hint, this has no range check: an index outside the list is undefined behaviour here,
    // not an exception.
    void Remove(int i) override { items.erase(items.begin() + i); }
    void Insert(int i, const std::string& caption, const std::string& hint) override
    {
        items.insert(items.begin() + i, Item{caption, hint, "", created++});
    }
    // The target index counts after the item has been taken out, so the item ends up exactly at
    // that index. With a, b, c, d, moving 3 to 2 gives a, b, d, c, and moving 0 to 2 gives b, c,
    // a, d.
    void Move(int from, int to) override
    {
        // A copy, not a reference, because the erase below would leave a reference pointing at
        // another item or past the end.
        Item it = items.at(static_cast<size_t>(from));
        items.erase(items.begin() + from);
        items.insert(items.begin() + to, it);
    }
    void SetShortCut(int i, const std::string& s) override { items.at(static_cast<size_t>(i)).shortCut = s; }

    // Skips the first keep items, so a test sees only the file entries, top first.
    std::vector<std::string> Hints(int keep) const
    {
        std::vector<std::string> h;
        for (size_t i = static_cast<size_t>(keep); i < items.size(); ++i) h.push_back(items[i].hint);
        return h;
    }
};

class FakeSystem : public RecentFileSystem {
public:
    std::set<std::string> files;
    std::map<std::string, std::string> shortNames;
    bool FileExists(const std::string& p) const override { return files.count(p) != 0; }
    std::string ShortPathOf(const std::string& p) const override
    {
        // A path with no short name registered comes back unchanged, so tests that do not care
        // about short names need no setup.
        auto it = shortNames.find(p);
        return it == shortNames.end() ? p : it->second;
    }
};

// Section and key names as the profile file keeps them, without regard to case.

using testini::MemoryIni;

std::string File(int n) { return "C:\\Setups\\setup" + std::to_string(n) + ".exe"; }

// Members are built in the order they are declared, so menu and system must stay above list, whose
// constructor takes them. The list is also given a pointer to this fixture's own store, which must
// live as long as the list uses it.
struct Fixture {
    FakeMenu menu;
    FakeSystem system;
    MemoryIni ini;
    RecentList list;
    explicit Fixture(int keep, int max = 9) : menu(keep), list(menu, system)
    {
        list.Keep = keep;
        list.Max = max;
        list.Ini = &ini;
        list.IniSection = "HistoryFile";
    }
    // Only the entry at index Keep carries a short cut, and it is F11.
    void ExpectShortCuts(const char* row) const
    {
        // Checks every item, not just the top one: when a new entry takes index Keep, the entry
        // pushed down has to lose its short cut. With Keep 2 and five items, index 2 must have F11
        // and 0, 1, 3 and 4 none.
        for (size_t i = 0; i < menu.items.size(); ++i)
            EXPECT_EQ(menu.items[i].shortCut, static_cast<int>(i) == list.Keep && menu.items.size() > static_cast<size_t>(list.Keep) ? "F11" : "")
                << row << ": item " << i;
    }
};

}

// Two fixed items stand above the entries in each row. In the fourth row the list is 3, 2, 1 after
// three adds, and adding 1 again lifts it from the bottom to give 1, 3, 2. None of these files
// exists in the fake system, so Add must not depend on the file being there.
TEST(RecentList, AddKeepsOneEntryPerNameNewestOnTop)
{
    struct Row {
        const char* name;
        std::vector<std::string> added;
        std::vector<std::string> expected; // top first
    };
    const Row rows[] = {
        {"first entry", {File(1)}, {File(1)}},
        {"newest on top", {File(1), File(2), File(3)}, {File(3), File(2), File(1)}},
        {"same name twice leaves one entry", {File(1), File(1)}, {File(1)}},
        {"a known name moves to the top", {File(1), File(2), File(3), File(1)}, {File(1), File(3), File(2)}},
        {"letter case makes two entries", {"C:\\A.exe", "c:\\a.exe"}, {"c:\\a.exe", "C:\\A.exe"}},
    };
    for (const Row& r : rows) {
        Fixture f(2);
        for (const auto& name : r.added) f.list.Add(name);
        EXPECT_EQ(f.menu.Hints(2), r.expected) << r.name;
        EXPECT_EQ(f.menu.items[0].caption, "fixed0") << r.name;
        EXPECT_EQ(f.menu.items[1].caption, "fixed1") << r.name;
        f.ExpectShortCuts(r.name);
    }
}

TEST(RecentList, MovedEntryKeepsItsItemAndCaption)
{
    Fixture f(2);
    f.list.Add(File(1));
    f.list.Add(File(2));
    // The menu is now fixed0, fixed1, File(2), File(1), so index 3 is the entry about to be moved.
    // Its serial tells a real move from a removal followed by a new insertion.
    const int serial = f.menu.items[3].serial;
    f.list.ShortCaption = true; // a caption is only made for a new entry
    // A short name that differs from the full one makes a rebuilt caption visible; without it the
    // caption check below could not fail.
    f.system.shortNames[File(1)] = "C:\\SETUPS~1\\SETUP1.EXE";
    f.list.Add(File(1));
    EXPECT_EQ(f.menu.items[2].serial, serial);
    EXPECT_EQ(f.menu.items[2].caption, File(1));
}

// The trim comes before the search for the name, which shows when a listed file is added to a full
// list. Adding File(5) first drops File(0), then moves File(5) up, leaving 5, 9, 8, 7, 6, 4, 3, 2,
// 1: nine entries although the limit is ten.
TEST(RecentList, FullListLosesItsOldestEntryBeforeTheSearch)
{
    struct Row {
        const char* name;
        std::string added;
        std::vector<std::string> expected;
        bool sameItems; // no entry was made anew
    };
    // Ten entries, File(9) on top, File(0) the oldest.
    std::vector<std::string> full;
    for (int i = 9; i >= 0; --i) full.push_back(File(i));
    auto without = [&](std::vector<std::string> v, const std::string& gone) {
        // The name must be in the vector, since erasing at end() is undefined.
        v.erase(std::find(v.begin(), v.end(), gone));
        return v;
    };
    std::vector<std::string> newOnTop = full;
    newOnTop.pop_back();
    newOnTop.insert(newOnTop.begin(), File(10));
    std::vector<std::string> movedFive = without(full, File(5));
    movedFive.pop_back();
    movedFive.insert(movedFive.begin(), File(5));
    // This is the same order a plain move to the top would give. Only the creation count tells
    // them apart: File(0) was trimmed first, so the search no longer finds it and a new item is
    // made.
    std::vector<std::string> oldestAgain = full;
    oldestAgain.pop_back();
    oldestAgain.insert(oldestAgain.begin(), File(0));
    const Row rows[] = {
        {"a new file pushes out the oldest", File(10), newOnTop, false},
        {"a listed file moves up and the oldest goes: nine left", File(5), movedFive, true},
        {"the oldest file itself is trimmed, then made anew on top", File(0), oldestAgain, false},
        {"the newest file again: still the oldest goes", File(9), std::vector<std::string>(full.begin(), full.end() - 1), true},
    };
    for (const Row& r : rows) {
        Fixture f(2, 10);
        for (int i = 0; i <= 9; ++i) f.list.Add(File(i));
        ASSERT_EQ(f.menu.Hints(2), full) << r.name;
        const int before = f.menu.created;
        f.list.Add(r.added);
        EXPECT_EQ(f.menu.Hints(2), r.expected) << r.name;
        EXPECT_EQ(f.menu.created == before, r.sameItems) << r.name;
        EXPECT_EQ(f.menu.items[0].caption, "fixed0") << r.name;
        EXPECT_EQ(f.menu.items[1].caption, "fixed1") << r.name;
        f.ExpectShortCuts(r.name);
    }
}

// A limit below one acts as one, so the entry just added survives. The count of 3 is two fixed
// items plus that single entry.
TEST(RecentList, LimitBelowOneKeepsOneEntryAndTheFixedItems)
{
    for (int max : {0, -3}) {
        Fixture f(2, max);
        f.list.Add(File(1));
        f.list.Add(File(2));
        EXPECT_EQ(f.menu.Hints(2), std::vector<std::string>{File(2)}) << "max " << max;
        EXPECT_EQ(f.menu.Count(), 3) << "max " << max;
    }
    Fixture none(0, 0);
    none.list.Add(File(1));
    EXPECT_EQ(none.menu.Hints(0), std::vector<std::string>{File(1)}) << "no fixed items: the trim must end";
}

TEST(RecentList, ClearLeavesTheFixedItemsAndSaveThenWritesNoSection)
{
    Fixture f(2);
    // An older stored key gives the erase something to remove; the log below then shows that no
    // write followed it.
    f.ini.data["historyfile"]["0"] = "old";
    f.list.Add(File(1));
    f.list.Add(File(2));
    f.list.Clear();
    EXPECT_EQ(f.menu.Count(), 2);
    EXPECT_EQ(f.menu.items[1].caption, "fixed1");
    f.list.SaveToIni();
    EXPECT_EQ(f.ini.data.count("historyfile"), 0u);
    EXPECT_EQ(f.ini.log, std::vector<std::string>{"erase HistoryFile"});
}

TEST(RecentList, SaveWritesTheEntriesTopFirstFromKeyZero)
{
    Fixture f(2);
    // A key above those the save writes would survive if the section were not erased first. The
    // log also fixes the order: erase, then key 0 for the top entry.
    f.ini.data["historyfile"]["5"] = "stale";
    f.list.Add(File(1));
    f.list.Add(File(2));
    f.list.SaveToIni();
    EXPECT_EQ(f.ini.log, (std::vector<std::string>{"erase HistoryFile", "write 0=" + File(2), "write 1=" + File(1)}));
    EXPECT_EQ(f.ini.data["historyfile"].count("5"), 0u);
}

TEST(RecentList, SaveLetsSettingsErrorsThrough)
{
    Fixture f(2);
    f.list.Add(File(1));
    // The list must pass the failure on to its caller instead of swallowing it.
    f.ini.eraseFails = true;
    EXPECT_THROW(f.list.SaveToIni(), IniError);
}

TEST(RecentList, LoadReadsKeysBelowMaxSkippingMissingFilesInKeyOrder)
{
    Fixture f(2, 10);
    for (int k = 0; k <= 10; ++k) {
        f.ini.data["historyfile"][std::to_string(k)] = File(k);
        if (k != 3) f.system.files.insert(File(k));
    }
    // File(4) stays registered as existing, so the empty value alone must cause the skip.
    f.ini.data["historyfile"]["4"] = "";
    f.list.LoadFromIni();
    std::vector<std::string> expected;
    for (int k = 0; k <= 9; ++k)
        if (k != 3 && k != 4) expected.push_back(File(k));
    EXPECT_EQ(f.menu.Hints(2), expected) << "key 3 names a deleted file, key 4 is empty, key 10 is past Max";
    f.ExpectShortCuts("loaded");
}

// Loading puts 0 and 1 above 9 and 8, four entries in all, and the limit of 3 then drops File(8)
// from the bottom. Key 0 must end on top, so the stored order is kept and not reversed.
TEST(RecentList, LoadPutsTheStoredEntriesAboveEarlierOnesAndTrims)
{
    Fixture f(2, 3);
    f.list.Add(File(8));
    f.list.Add(File(9));
    for (int k = 0; k < 2; ++k) {
        f.ini.data["historyfile"][std::to_string(k)] = File(k);
        f.system.files.insert(File(k));
    }
    f.list.LoadFromIni();
    EXPECT_EQ(f.menu.Hints(2), (std::vector<std::string>{File(0), File(1), File(9)}));
}

// With Max at the largest int, trying every number below it would take billions of reads, so the
// load has to list the section's keys and read just those in range. The listing and read counters
// check that.
TEST(RecentList, TheLargestMaxReadsTheStoredKeysAndKeepsEveryEntry)
{
    Fixture f(2, 2147483647);
    const int keys[] = {0, 1, 2, 2147483646};
    for (int k : keys) {
        f.ini.data["historyfile"][std::to_string(k)] = File(k);
        f.system.files.insert(File(k));
    }
    f.ini.data["historyfile"]["2147483647"] = File(7);
    f.system.files.insert(File(7));
    f.list.LoadFromIni();
    EXPECT_EQ(f.menu.Hints(2), (std::vector<std::string>{File(0), File(1), File(2), File(2147483646)}))
        << "key order, key 0 on top; the key equal to Max is not read";
    EXPECT_EQ(f.ini.keyListings, 1);
    EXPECT_EQ(f.ini.reads, 4) << "only the keys the section holds below Max";
    f.list.Add(File(9));
    // Two fixed items, four loaded entries and the new one make 7. A sum of Max and Keep that
    // overflowed to a negative limit would have removed entries.
    EXPECT_EQ(f.menu.Count(), 7) << "Max + Keep must not wrap round and trim the list";
    f.ExpectShortCuts("largest max");
}

// The short form is fetched first and then abbreviated: the folders between the first one and the
// file name turn into two dots.
TEST(RecentList, ShortCaptionShowsTheAbbreviatedShortForm)
{
    Fixture f(2);
    f.list.ShortCaption = true;
    const std::string path = "C:\\Program Files\\Tool\\Sub\\setup.exe";
    f.system.shortNames[path] = "C:\\PROGRA~1\\Tool\\Sub\\setup.exe";
    f.list.Add(path);
    EXPECT_EQ(f.menu.items[2].caption, "C:\\PROGRA~1\\..\\setup.exe");
    EXPECT_EQ(f.menu.items[2].hint, path) << "the hint keeps the full name";
}

TEST(RecentList, ChooseMovesTheEntryUpAndGivesItsName)
{
    Fixture f(2);
    f.list.Add(File(1));
    f.list.Add(File(2));
    f.list.Add(File(3));
    // Choose takes a menu index, fixed items included. The menu is fixed0, fixed1, 3, 2, 1, so
    // index 4 is File(1).
    EXPECT_EQ(f.list.Choose(4), File(1));
    EXPECT_EQ(f.menu.Hints(2), (std::vector<std::string>{File(1), File(3), File(2)}));
    f.ExpectShortCuts("chosen");
}

// Folders after the first collapse to two dots, and a path with fewer than two folders stays as it
// is. One literal is split before its B because a hexadecimal escape takes in every hex digit that
// follows, and B is one.
TEST(RecentList, AbbreviatePath)
{
    struct Row {
        const char* name;
        const char* path;
        const char* expected;
    };
    const Row rows[] = {
        {"three folders deep", "C:\\Program Files\\Tool\\Sub\\setup.exe", "C:\\Program Files\\..\\setup.exe"},
        {"two folders deep", "C:\\A\\B\\setup.exe", "C:\\A\\..\\setup.exe"},
        {"one folder deep stays", "C:\\A\\setup.exe", "C:\\A\\setup.exe"},
        {"drive root stays", "C:\\setup.exe", "C:\\setup.exe"},
        {"no folder at all", "setup.exe", "setup.exe"},
        {"short form", "C:\\PROGRA~1\\TOOL\\SUB\\SETUP.EXE", "C:\\PROGRA~1\\..\\SETUP.EXE"},
        {"network path counts from its share", "\\\\srv\\share\\a\\b\\x.exe", "\\\\srv\\share\\a\\..\\x.exe"},
        {"network path one folder deep stays", "\\\\srv\\share\\a\\x.exe", "\\\\srv\\share\\a\\x.exe"},
        // 0x95 0x5C is one double-byte character whose trail byte is a backslash.
        {"trail byte is no backslash", "C:\\A\x95\x5C" "B\\setup.exe", "C:\\A\x95\x5C" "B\\setup.exe"},
        {"trail byte inside a deeper path", "C:\\A\x95\x5C\\B\\setup.exe", "C:\\A\x95\x5C\\..\\setup.exe"},
    };
    // The lead-byte table lets the scan step over both bytes of a double-byte character, so a 0x5C
    // in second place does not count as a separator.
    for (const Row& r : rows) EXPECT_EQ(AbbreviatePath(r.path, LeadBytes::Cp936()), r.expected) << r.name;
}
