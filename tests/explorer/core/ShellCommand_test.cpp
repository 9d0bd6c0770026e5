#include "core/ShellCommand.h"

#include <gtest/gtest.h>

using namespace quillon;

namespace {

class FakeRegistry : public ShellRegistry {
public:
    Read kind = Read::NoKey;
    std::string value;
    bool canCreate = true;
    bool verbThere = false;
    bool canDelete = true;

    Read ReadCommand(std::string& v) override
    {
        if (kind == Read::Text) v = value;
        return kind;
    }
    bool WriteCommand(const std::string& v) override
    {
        if (!canCreate) return false;
        kind = Read::Text;
        value = v;
        verbThere = true;
        return true;
    }
    bool DeleteVerb() override
    {
        if (!canDelete) return false;
        const bool was = verbThere;
        verbThere = false;
        kind = Read::NoKey;
        return was;
    }
};

const char kExe[] = "C:\\Program Files\\Tarrowind\\quillon.exe";

}

TEST(ShellCommand, CommandIsTheQuotedPathAndQuotedPercentOne)
{
    EXPECT_EQ(ShellMenuCommand(kExe), "\"C:\\Program Files\\Tarrowind\\quillon.exe\" \"%1\"");
}

TEST(ShellCommand, StoredValueMatchesOnlyWithAsciiCaseFolded)
{
    const std::string command = ShellMenuCommand(kExe);
    struct Row {
        const char* name;
        ShellRegistry::Read kind;
        std::string stored;
        bool expected;
    };
    const Row rows[] = {
        {"exactly the command", ShellRegistry::Read::Text, command, true},
        {"other ASCII letter case", ShellRegistry::Read::Text, "\"c:\\PROGRAM FILES\\tarrowind\\QUILLON.EXE\" \"%1\"", true},
        {"the path without quotes", ShellRegistry::Read::Text, std::string(kExe) + " %1", false},
        {"an extra blank", ShellRegistry::Read::Text, command + " ", false},
        {"another copy's path", ShellRegistry::Read::Text, ShellMenuCommand("D:\\quillon.exe"), false},
        {"empty value", ShellRegistry::Read::Text, "", false},
        {"no key", ShellRegistry::Read::NoKey, command, false},
        {"a value that is no text", ShellRegistry::Read::NotText, command, false},
    };
    for (const Row& r : rows) {
        FakeRegistry reg;
        reg.kind = r.kind;
        reg.value = r.stored;
        EXPECT_EQ(IsShellMenuCommandSet(reg, command, LeadBytes::Cp936()), r.expected) << r.name;
    }
}

TEST(ShellCommand, DoubleByteCharactersMustMatchExactly)
{
    // 0xB0 0x41 and 0xB0 0x61 are two different characters whose trail bytes look like A and a.
    FakeRegistry reg;
    reg.kind = ShellRegistry::Read::Text;
    reg.value = ShellMenuCommand("C:\\\xB0\x41\\q.exe");
    EXPECT_FALSE(IsShellMenuCommandSet(reg, ShellMenuCommand("C:\\\xB0\x61\\q.exe"), LeadBytes::Cp936()));
    EXPECT_TRUE(IsShellMenuCommandSet(reg, ShellMenuCommand("c:\\\xB0\x41\\Q.EXE"), LeadBytes::Cp936()));
}

TEST(ShellCommand, OnWritesOffDeletes)
{
    FakeRegistry reg;
    EXPECT_TRUE(SetShellMenuCommand(reg, "cmd", true));
    EXPECT_EQ(reg.value, "cmd");
    EXPECT_TRUE(SetShellMenuCommand(reg, "cmd", false));
    EXPECT_FALSE(SetShellMenuCommand(reg, "cmd", false)) << "nothing left to delete";
    reg.canCreate = false;
    EXPECT_FALSE(SetShellMenuCommand(reg, "cmd", true));
}

TEST(ShellCommand, ACheckMarkAfterAClickIsWhatTheRegistryHolds)
{
    const std::string command = ShellMenuCommand(kExe);
    struct Row {
        const char* name;
        bool entryThere;  // the command of this copy is stored
        bool checked;     // the mark before the click
        bool canCreate, canDelete;
        bool expected;    // the mark after the click
    };
    const Row rows[] = {
        {"adding", false, false, true, true, true},
        {"removing", true, true, true, true, false},
        {"adding refused", false, false, false, true, false},
        {"removing refused", true, true, true, false, true},
        {"removing an entry that is not there", false, true, true, true, false},
        {"a stale mark: adding over an entry that is there", true, false, true, true, true},
    };
    for (const Row& r : rows) {
        FakeRegistry reg;
        if (r.entryThere) {
            reg.kind = ShellRegistry::Read::Text;
            reg.value = command;
            reg.verbThere = true;
        }
        reg.canCreate = r.canCreate;
        reg.canDelete = r.canDelete;
        EXPECT_EQ(ToggleShellMenuCommand(reg, command, r.checked, LeadBytes::Cp936()), r.expected) << r.name;
    }
}

TEST(ShellCommand, ARefusedChangeIsTriedAgainByTheNextClick)
{
    const std::string command = ShellMenuCommand(kExe);
    FakeRegistry reg;
    reg.canCreate = false;
    bool checked = ToggleShellMenuCommand(reg, command, false, LeadBytes::Cp936());
    ASSERT_FALSE(checked);
    reg.canCreate = true;
    checked = ToggleShellMenuCommand(reg, command, checked, LeadBytes::Cp936());
    EXPECT_TRUE(checked) << "the second click adds again, it does not remove";
    EXPECT_EQ(reg.value, command);
}
