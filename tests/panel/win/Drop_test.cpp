#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <vector>

#include "support/Panel.h"
#include "win/Controls.h"

namespace {

// A dropped file list (DROPFILES, ANSI names, each NUL-ended, one more NUL at the end) in the
// panel's own memory, where the panel's DragQueryFileA reads it.
class RemoteDrop {
public:
    RemoteDrop(const Panel& panel, const std::vector<std::string>& files)
        : memory_(panel.pid(), 4096)
    {
        std::string bytes(sizeof(DROPFILES), '\0');
        DROPFILES header{};
        header.pFiles = sizeof header;
        header.fWide = FALSE;
        memcpy(bytes.data(), &header, sizeof header);
        for (const std::string& f : files) bytes += f + '\0';
        bytes += '\0';
        memory_.Write(0, bytes.data(), bytes.size());
    }
    HDROP handle() const { return reinterpret_cast<HDROP>(memory_.address()); }

private:
    RemoteMemory memory_;
};

void Drop(const Panel& panel, int target, const std::vector<std::string>& files)
{
    RemoteDrop drop(panel, files);
    HWND to = target == 0 ? panel.window() : panel.Item(target);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(to, WM_DROPFILES, reinterpret_cast<WPARAM>(drop.handle()), 0,
                        SMTO_NORMAL, 5000, &ignored);
}

TEST(Drop, FirstFileEndingInExeBecomesTheSetupProgram)
{
    struct Case {
        const char* name;
        int target;  // 0: the window itself
        std::vector<std::string> files;
        bool taken;
    };
    const std::string dir = "C:\\Setups\\";
    const std::vector<Case> cases = {
        {"mixed case extension on the path box", IDC_TXTFILE, {dir + "Setup.Exe"}, true},
        {"first entry not an executable", IDC_CMDEXE, {dir + "readme.txt", dir + "setup.exe"},
         false},
        {"only the first of several executables", IDC_FRAME1 + 1,
         {dir + "first.exe", dir + "second.exe"}, true},
        {"a split setup's .0 part", IDC_CHKOPTION0 + 3, {dir + "setup.0"}, false},
        {"ends in exe without a dot", IDC_TXTOUTPUT, {dir + "complexe"}, true},
        {"blanks in the path, dropped on the window", 0, {dir + "My Setup 2.exe"}, true},
        {"on an option button", IDC_OPCOMMAND0 + 1, {dir + "opt.EXE"}, true},
        {"on the label", IDC_LABEL1, {dir + "label.exe"}, true},
        // Between the path box's quotes the rest of this name would become switches.
        {"double quote in the name", IDC_TXTFILE, {dir + "a\" -d\"C:\\x.exe"}, false},
    };
    TestFolder folder("drop");
    Panel panel(folder, "");
    ASSERT_NE(panel.window(), nullptr);
    std::string expected;
    for (const Case& c : cases) {
        Drop(panel, c.target, c.files);
        if (c.taken) expected = "\"" + c.files.front() + "\"";
        EXPECT_EQ(panel.Text(IDC_TXTFILE), expected) << c.name;
    }
}

TEST(Drop, DroppedPathIsTheUnpackersWorkingFolder)
{
    TestFolder folder("drop-run");
    Panel panel(folder, "");
    ASSERT_NE(panel.window(), nullptr);
    CreateDirectoryA((folder.path() + "sub dir").c_str(), nullptr);
    const std::string setup = folder.path() + "sub dir\\x.exe";
    Drop(panel, IDC_CMDABOUT, {setup});
    const std::string line = panel.Run(folder);
    EXPECT_NE(line.find(" \"" + setup + "\""), std::string::npos) << line;
    EXPECT_NE(folder.Record().find("cwd=" + folder.path() + "sub dir\r\n"), std::string::npos)
        << folder.Record();
}

}
