#include <gtest/gtest.h>
#include <windows.h>

#include "support/Panel.h"
#include "win/Controls.h"
#include "win/Handles.h"

namespace {

const char* const kVerbKey = "exefile\\shell\\Vindral";
const char* const kCommandKey = "exefile\\shell\\Vindral\\command";

bool KeyExists(const char* path)
{
    HKEY h = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path, 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    RegCloseKey(h);
    return true;
}

std::string CommandValue()
{
    char value[2048] = {};
    DWORD size = sizeof value;
    if (RegGetValueA(HKEY_CLASSES_ROOT, kCommandKey, nullptr, RRF_RT_REG_SZ, nullptr, value,
                     &size) != ERROR_SUCCESS)
        return "<none>";
    return value;
}

void WriteCommandValue(const std::string& text)
{
    HKEY h = nullptr;
    RegCreateKeyExA(HKEY_CLASSES_ROOT, kCommandKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &h,
                    nullptr);
    UniqueKey key(h);
    RegSetValueExA(key.get(), "", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
}

void RemoveEntry()
{
    RegDeleteKeyA(HKEY_CLASSES_ROOT, kCommandKey);
    RegDeleteKeyA(HKEY_CLASSES_ROOT, kVerbKey);
}

// The one entry is shared by every run of the panel, so its cases run in one test, one after
// the other, each starting and ending without the entry.
void TickWritesTheEntryAndClearRemovesBothKeys()
{
    TestFolder folder("shellmenu-tick");
    Panel panel(folder, "");
    EXPECT_NE(panel.window(), nullptr);
    EXPECT_FALSE(panel.Ticked(IDC_CHKRIGHT));
    EXPECT_FALSE(KeyExists(kVerbKey)) << "a clear box at start writes nothing";

    panel.Press(IDC_CHKRIGHT);
    const std::string command = "\"" + folder.path() + "ostrel.exe\" \"%1\"";
    EXPECT_TRUE(WaitFor([&] { return CommandValue() == command; }, 5000)) << CommandValue();

    panel.Press(IDC_CHKRIGHT);
    EXPECT_TRUE(WaitFor([&] { return !KeyExists(kVerbKey); }, 5000));
    EXPECT_FALSE(KeyExists(kCommandKey));
}

void StartTicksTheBoxOnlyForAnEntryNamingThisCopy()
{
    struct Case {
        const char* name;
        bool sameFolder;
        const char* before;  // %s stands for the program's full path
        bool ticked;
    };
    const Case cases[] = {
        {"the plain form", true, "\"%s\" \"%1\"", true},
        {"inside a hand-edited line, rewritten plain", true, "cmd /c \"%s\" -x \"%1\"", true},
        {"another copy's entry is left alone", false, "\"%s\" \"%1\"", false},
    };
    for (const Case& c : cases) {
        RemoveEntry();
        TestFolder folder("shellmenu-start");
        TestFolder other("shellmenu-other");
        const std::string named = (c.sameFolder ? folder : other).path() + "ostrel.exe";
        std::string before = c.before;
        before.replace(before.find("%s"), 2, named);
        WriteCommandValue(before);

        Panel panel(folder, "");
        if (!panel.window()) ADD_FAILURE() << c.name;
        EXPECT_EQ(panel.Ticked(IDC_CHKRIGHT), c.ticked) << c.name;
        const std::string after = c.ticked ? "\"" + named + "\" \"%1\"" : before;
        EXPECT_EQ(CommandValue(), after) << c.name;
    }
}

TEST(ShellMenu, EntryFollowsTheBoxAndTheStartReadsIt)
{
    RemoveEntry();
    {
        SCOPED_TRACE("tick and clear");
        TickWritesTheEntryAndClearRemovesBothKeys();
    }
    {
        SCOPED_TRACE("start-up");
        StartTicksTheBoxOnlyForAnEntryNamingThisCopy();
    }
    RemoveEntry();
}

}
