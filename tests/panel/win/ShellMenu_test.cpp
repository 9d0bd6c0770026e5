#include <gtest/gtest.h>
#include <windows.h>
#include <sddl.h>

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

const char* const kKeptKey = "exefile\\shell\\Vindral\\command\\kept";

// Gives a key the access list of an SDDL text; the owner may always change it back.
bool SetAccess(const char* path, const char* sddl)
{
    HKEY h = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path, 0, WRITE_DAC, &h) != ERROR_SUCCESS) return false;
    UniqueKey key(h);
    PSECURITY_DESCRIPTOR sd = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl, SDDL_REVISION_1, &sd, nullptr))
        return false;
    const LONG r = RegSetKeySecurity(key.get(), DACL_SECURITY_INFORMATION, sd);
    LocalFree(sd);
    return r == ERROR_SUCCESS;
}

// Everyone may read the key, nobody may change it.
const char* const kReadOnly = "D:(A;;KR;;;WD)";
const char* const kFullAccess = "D:(A;;KA;;;WD)";

void RemoveEntry()
{
    for (const char* path : {kKeptKey, kCommandKey, kVerbKey}) {
        SetAccess(path, kFullAccess);
        RegDeleteKeyA(HKEY_CLASSES_ROOT, path);
    }
}

// A click on the box, sent: it returns once the handler has run, which asks nothing.
void Click(const Panel& panel)
{
    DWORD_PTR result = 0;
    SendMessageTimeoutA(panel.window(), WM_COMMAND, MAKEWPARAM(IDC_CHKRIGHT, BN_CLICKED),
                        reinterpret_cast<LPARAM>(panel.Item(IDC_CHKRIGHT)), SMTO_NORMAL, 10000,
                        &result);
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

void CreateKey(const char* path, DWORD options)
{
    HKEY h = nullptr;
    EXPECT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, path, 0, nullptr, options, KEY_ALL_ACCESS, nullptr,
                              &h, nullptr),
              ERROR_SUCCESS)
        << path;
    UniqueKey key(h);
}

// The box after a click shows the registry: a write or a delete the system refuses shows as not
// done, and an entry that may be read but not changed still reads as set.
void RefusedChangesShowInTheBox()
{
    TestFolder folder("shellmenu-refused");
    TestFolder other("shellmenu-refused-other");
    const std::string mine = "\"" + folder.path() + "ostrel.exe\" \"%1\"";
    const std::string others = "\"" + other.path() + "ostrel.exe\" \"%1\"";
    struct Case {
        const char* name;
        const std::string* before;  // the command value before the start, or none
        bool readOnly;              // the command key denies every change
        const char* extraKey;       // a key made before the start, or none
        DWORD extraOptions;
        bool atStart;               // the box at start
        bool click;                 // whether the box is clicked then
        bool afterClick;
        std::string after;          // the command value at the end
    };
    const Case cases[] = {
        {"a volatile verb key takes no lasting command key", nullptr, false, kVerbKey,
         REG_OPTION_VOLATILE, false, true, false, "<none>"},
        {"another copy's entry that denies writes", &others, true, nullptr, 0, false, true, false,
         others},
        {"this copy's entry that may be read but not changed", &mine, true, nullptr, 0, true,
         false, true, mine},
        {"a command key holding a key of its own cannot be deleted", &mine, false, kKeptKey, 0,
         true, true, true, mine},
    };
    for (const Case& c : cases) {
        RemoveEntry();
        if (c.extraKey) CreateKey(c.extraKey, c.extraOptions);
        if (c.before) WriteCommandValue(*c.before);
        if (c.readOnly) {
            EXPECT_TRUE(SetAccess(kCommandKey, kReadOnly)) << c.name;
        }
        Panel panel(folder, "");
        if (!panel.window()) {
            ADD_FAILURE() << c.name << ": no window";
            continue;
        }
        EXPECT_EQ(panel.Ticked(IDC_CHKRIGHT), c.atStart) << c.name << ", at start";
        if (c.click) {
            Click(panel);
            EXPECT_EQ(panel.Ticked(IDC_CHKRIGHT), c.afterClick) << c.name << ", after the click";
        }
        EXPECT_EQ(CommandValue(), c.after) << c.name;
    }
    RemoveEntry();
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
    {
        SCOPED_TRACE("refused changes");
        RefusedChangesShowInTheBox();
    }
    RemoveEntry();
}

}
