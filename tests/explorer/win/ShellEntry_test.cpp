// The Explorer entry in the test prefix's registry (HKEY_CLASSES_ROOT\exefile\shell\Tarrowind),
// read, written and removed directly and through the main window's menu item.
#include "support/Dialogs.h"
#include "support/MainWindow.h"

#include "core/ShellCommand.h"
#include "win/language/LangUnit.h"
#include "win/mainwindow/Mainfrm.h"
#include "win/mainwindow/MainfrmIds.h"
#include "win/shell/ShellEntry.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <sddl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace quillon;

namespace {

const char kVerb[] = "exefile\\shell\\Tarrowind";
const char kCommand[] = "exefile\\shell\\Tarrowind\\Command";

bool KeyExists(const char* path)
{
    HKEY k = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path, 0, KEY_QUERY_VALUE, &k) != ERROR_SUCCESS) return false;
    RegCloseKey(k);
    return true;
}

void SetValue(const char* path, DWORD type, const void* data, DWORD size)
{
    HKEY k = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(k, nullptr, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    RegCloseKey(k);
}

void SetText(const char* path, const std::string& text, DWORD type = REG_SZ)
{
    SetValue(path, type, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

// The default value of the command key and its type; empty when there is none.
std::string StoredCommand(DWORD* type = nullptr)
{
    char buf[1024] = {};
    DWORD size = sizeof buf - 1, t = 0;
    if (RegGetValueA(HKEY_CLASSES_ROOT, kCommand, nullptr, RRF_RT_ANY | RRF_NOEXPAND, &t, buf, &size) != ERROR_SUCCESS)
        return {};
    if (type) *type = t;
    return buf;
}

// Sets the access list of a key below HKEY_CLASSES_ROOT (SDDL text).
void SetKeySecurity(const char* path, const char* sddl)
{
    HKEY k = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path, 0, WRITE_DAC, &k) != ERROR_SUCCESS) return;
    PSECURITY_DESCRIPTOR sd = nullptr;
    if (ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl, SDDL_REVISION_1, &sd, nullptr)) {
        EXPECT_EQ(RegSetKeySecurity(k, DACL_SECURITY_INFORMATION, sd), ERROR_SUCCESS) << path;
        LocalFree(sd);
    }
    RegCloseKey(k);
}

// Everyone may read the key and change its access list, nothing else; a standard user meets
// the entry so. The second form also denies writing outright, which also denies the read
// access of KEY_READ (its READ_CONTROL) and keeps the key from being deleted: only a query of
// its values is left.
const char kReadOnly[] = "D:P(A;;KR;;;WD)(A;;WD;;;WD)";
const char kReadOnlyUndeletable[] = "D:P(D;;KW;;;WD)(A;;KR;;;WD)(A;;WD;;;WD)";
const char kFullAccess[] = "D:P(A;;KA;;;WD)";

// The verb key as a volatile key, which takes no lasting subkey: the command key cannot be added.
void MakeVolatileVerb()
{
    HKEY k = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, kVerb, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &k, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(k);
}

// Every test starts and ends without the entry. The key is one for the whole prefix, and the
// tests of this program may run as parallel processes: each holds a named lock meanwhile.
class ExplorerEntry : public MainWindowTest {
protected:
    ExplorerEntry() : MainWindowTest("shell-entry") {}
    void SetUp() override
    {
        lock_ = CreateMutexA(nullptr, FALSE, "quillon-tests-explorer-entry");
        ASSERT_NE(lock_, nullptr);
        const DWORD w = WaitForSingleObject(lock_, 60000);
        ASSERT_TRUE(w == WAIT_OBJECT_0 || w == WAIT_ABANDONED);
        RegDeleteTreeA(HKEY_CLASSES_ROOT, kVerb);
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        SetKeySecurity(kCommand, kFullAccess);
        RegDeleteTreeA(HKEY_CLASSES_ROOT, kVerb);
        if (lock_) {
            ReleaseMutex(lock_);
            CloseHandle(lock_);
        }
    }
    bool Checked() const { return frm_->MenuChecked(ID_RIGHTKEY); }
    void Click() { SendMessageA(frm_->Handle(), WM_COMMAND, MAKEWPARAM(ID_RIGHTKEY, 0), 0); }

    const std::string command_ = RunningShellMenuCommand();
    HANDLE lock_ = nullptr;
};

}

TEST_F(ExplorerEntry, TheCommandIsTheQuotedProgramPathAndQuotedPercentOne)
{
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    EXPECT_EQ(command_, "\"" + std::string(exe) + "\" \"%1\"");

    EXPECT_TRUE(SetShellMenuCommand(command_, true));
    DWORD type = 0;
    EXPECT_EQ(StoredCommand(&type), command_);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_TRUE(IsShellMenuCommandSet(command_));
    EXPECT_TRUE(KeyExists(kVerb));
}

TEST_F(ExplorerEntry, WhatCountsAsSet)
{
    std::string upper = command_;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    std::string unquoted = command_;
    unquoted.erase(std::remove(unquoted.begin(), unquoted.end(), '"'), unquoted.end());
    const std::string withNul = command_ + std::string(1, '\0') + "tail";
    const DWORD number = 7;
    struct Row {
        const char* name;
        int kind; // 0 text of the given type, 1 binary, 2 no command key, 3 empty value
        std::string value;
        DWORD type;
        bool expected;
    };
    const Row rows[] = {
        {"exactly the command", 0, command_, REG_SZ, true},
        {"other ASCII letter case", 0, upper, REG_SZ, true},
        {"the path without quotes", 0, unquoted, REG_SZ, false},
        {"an extra blank at the end", 0, command_ + " ", REG_SZ, false},
        {"an expandable text is read unexpanded", 0, command_, REG_EXPAND_SZ, true},
        {"text up to its first NUL", 0, withNul, REG_SZ, true},
        {"a value that is no text", 1, "", REG_DWORD, false},
        {"only the verb key", 2, "", REG_SZ, false},
        {"an empty value", 3, "", REG_SZ, false},
    };
    for (const Row& r : rows) {
        RegDeleteTreeA(HKEY_CLASSES_ROOT, kVerb);
        switch (r.kind) {
        case 0: SetValue(kCommand, r.type, r.value.data(), static_cast<DWORD>(r.value.size() + 1)); break;
        case 1: SetValue(kCommand, REG_DWORD, &number, sizeof number); break;
        case 2: SetText(kVerb, ""); break;
        case 3: SetValue(kCommand, REG_SZ, "", 0); break;
        }
        EXPECT_EQ(IsShellMenuCommandSet(command_), r.expected) << r.name;
    }
}

TEST_F(ExplorerEntry, RemovingDeletesTheVerbKeyWithEverySubkey)
{
    SetText(kCommand, command_);
    SetText("exefile\\shell\\Tarrowind\\Other\\Deeper", "not ours");
    EXPECT_TRUE(SetShellMenuCommand(command_, false));
    EXPECT_FALSE(KeyExists(kVerb));
    EXPECT_TRUE(KeyExists("exefile\\shell")) << "the keys above stay";
    EXPECT_FALSE(SetShellMenuCommand(command_, false)) << "nothing left to remove";
}

TEST_F(ExplorerEntry, MenuItemAddsAndRemovesTheEntry)
{
    Start();
    EXPECT_FALSE(Checked()) << "no entry at start";
    Click();
    EXPECT_TRUE(Checked());
    EXPECT_EQ(StoredCommand(), command_);
    Click();
    EXPECT_FALSE(Checked());
    EXPECT_FALSE(KeyExists(kVerb));

    Click();
    ASSERT_TRUE(Checked());
    RegDeleteTreeA(HKEY_CLASSES_ROOT, kVerb);
    Click();
    EXPECT_FALSE(Checked()) << "removing an entry that is not there still unchecks";
}

TEST_F(ExplorerEntry, StartShowsWhetherTheEntryIsThisCopys)
{
    std::string lower = command_;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    SetText(kCommand, lower);
    Start();
    EXPECT_TRUE(Checked()) << "letter case aside, the command of the running copy";
}

TEST_F(ExplorerEntry, AnEntryOfAnotherCopyIsOverwrittenByOneClick)
{
    SetText(kCommand, ShellMenuCommand("C:\\Old Place\\quillon.exe"));
    SetText("exefile\\shell\\Tarrowind\\Other", "x");
    Start();
    EXPECT_FALSE(Checked());
    Click();
    EXPECT_TRUE(Checked());
    EXPECT_EQ(StoredCommand(), command_);
    Click();
    EXPECT_FALSE(KeyExists(kVerb)) << "the next click removes the whole verb key";
}

TEST_F(ExplorerEntry, TheMarkShowsWhatTheRegistryHoldsAlsoWhereTheSystemRefusesAChange)
{
    const std::string other = ShellMenuCommand("C:\\Old Place\\quillon.exe");
    struct Row {
        const char* name;
        std::function<void()> arrange;
        bool atStart;                     // the mark when the program starts
        std::vector<bool> afterClicks;    // the mark after each click
        std::string storedAtEnd;          // the command key's value then ("" : no command key)
    };
    const std::vector<Row> rows = {
        {"readable, not writable: set, and a click removes it where the system allows",
         [&] { SetText(kCommand, command_); SetKeySecurity(kCommand, kReadOnly); }, true, {false}, ""},
        {"readable, neither writable nor deletable: every click is refused and the mark stays",
         [&] { SetText(kCommand, command_); SetKeySecurity(kCommand, kReadOnlyUndeletable); }, true, {true, true}, command_},
        {"under a verb key that refuses lasting subkeys: adding is refused, and tried again",
         [] { MakeVolatileVerb(); }, false, {false, false}, ""},
        {"another copy's entry that cannot be written: stays unchecked and unchanged",
         [&] { SetText(kCommand, other); SetKeySecurity(kCommand, kReadOnlyUndeletable); }, false, {false}, other},
    };
    StartLanguage();
    for (const Row& r : rows) {
        SetKeySecurity(kCommand, kFullAccess);
        RegDeleteTreeA(HKEY_CLASSES_ROOT, kVerb);
        ASSERT_NO_FATAL_FAILURE(r.arrange()) << r.name;
        dialogs::BoxAnswers boxes;
        ASSERT_NO_FATAL_FAILURE(MakeWindow()) << r.name;
        EXPECT_EQ(Checked(), r.atStart) << r.name << ": at start";
        for (size_t i = 0; i < r.afterClicks.size(); ++i) {
            Click();
            EXPECT_EQ(Checked(), r.afterClicks[i]) << r.name << ": after click " << i + 1;
        }
        EXPECT_EQ(StoredCommand(), r.storedAtEnd) << r.name;
        EXPECT_EQ(KeyExists(kCommand), !r.storedAtEnd.empty()) << r.name;
        EXPECT_EQ(boxes.Boxes(), 0) << r.name << ": a message box came up";
        frm_.reset();
    }
}

TEST_F(ExplorerEntry, AnAdditionRefusedOnceGoesThroughOnTheNextClick)
{
    ASSERT_NO_FATAL_FAILURE(MakeVolatileVerb());
    Start();
    Click();
    ASSERT_FALSE(Checked()) << "the system refused the command key";
    // The volatile key goes (as at the next start of the system): the same click now adds.
    RegDeleteTreeA(HKEY_CLASSES_ROOT, kVerb);
    Click();
    EXPECT_TRUE(Checked());
    EXPECT_EQ(StoredCommand(), command_);
}
