#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/Panel.h"
#include "support/Standin.h"
#include "win/Controls.h"
#include "win/Handles.h"

namespace {

// One argument as the C run time splits a command line: quoted, with its quotes escaped.
std::string Quoted(const std::string& arg)
{
    std::string out = "\"";
    for (char c : arg) {
        if (c == '"') out += '\\';
        out += c;
    }
    return out + "\"";
}

// What the drag tool reports: the effect the panel answered while the pointer was over it, and
// the one the drag gave back to the source after the release.
struct DragResult {
    bool ended = false;
    long over = -2;
    long drop = -2;
    std::string printed;
};

// Drags from another process, as a file manager does, onto a point of the screen: the tool
// offers a file list of the names given (or the text given) with the effects allowed.
DragResult Drag(POINT at, DWORD allowed, const char* kind, const std::vector<std::string>& data)
{
    std::string line = Quoted(WinPath(BUILD_DIR) + "\\tools\\dragsource.exe") + " " +
                       std::to_string(at.x) + " " + std::to_string(at.y) + " " +
                       std::to_string(allowed) + " " + kind;
    for (const std::string& d : data) line += " " + Quoted(d);

    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE r = nullptr;
    HANDLE w = nullptr;
    DragResult result;
    if (!CreatePipe(&r, &w, &sa, 0)) return result;
    UniqueHandle readEnd(r);
    UniqueHandle writeEnd(w);
    SetHandleInformation(readEnd.get(), HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = writeEnd.get();
    si.hStdError = writeEnd.get();
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si,
                        &pi))
        return result;
    UniqueHandle process(pi.hProcess);
    CloseHandle(pi.hThread);
    writeEnd.reset();
    // The tool cancels its own drag after 20 s; this waits a little longer for it to end.
    result.ended = WaitForSingleObject(process.get(), 30000) == WAIT_OBJECT_0;
    if (!result.ended) {
        TerminateProcess(process.get(), 1);
        return result;
    }
    char buffer[512];
    DWORD got = 0;
    while (ReadFile(readEnd.get(), buffer, sizeof buffer, &got, nullptr) && got > 0)
        result.printed.append(buffer, got);
    std::sscanf(result.printed.c_str(), "over=%ld drop=%ld", &result.over, &result.drop);
    return result;
}

POINT Centre(HWND h)
{
    RECT r{};
    GetWindowRect(h, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A point of the window, or of a control, that no other control covers.
POINT Target(const Panel& panel, int id)
{
    if (id == 0) {
        POINT p{4, 4};  // the client area's corner, left of the label and above the path box
        ClientToScreen(panel.window(), &p);
        return p;
    }
    if (id >= IDC_FRAME1 && id < IDC_FRAME1 + 4) {
        RECT r{};
        GetWindowRect(panel.Item(id), &r);
        return {r.left + 4, (r.top + r.bottom) / 2};  // left of the first control inside it
    }
    return Centre(panel.Item(id));
}

TEST(OleDrop, DragFromAnotherProcessIsAnsweredAndDroppedAsThePanelDecides)
{
    struct Case {
        const char* name;
        int target;  // 0: the window itself
        DWORD allowed;
        const char* kind;
        std::vector<std::string> data;
        long over;  // what the panel answers while the drag is over it
        long drop;  // what the source gets back after the release
    };
    const std::string dir = "C:\\Setups\\";
    const std::vector<Case> cases = {
        {"Setup.Exe on the path box", IDC_TXTFILE, 7, "files", {dir + "Setup.Exe"}, 1, 1},
        {"readme.txt then setup.exe", IDC_TXTFILE, 7, "files",
         {dir + "readme.txt", dir + "setup.exe"}, 1, 0},
        {"several executables take the first", IDC_TXTFILE, 7, "files",
         {dir + "first.exe", dir + "second.exe"}, 1, 1},
        {"a split setup's .0 part", IDC_TXTFILE, 7, "files", {dir + "setup.0"}, 1, 0},
        {"complexe, exe without a dot", IDC_TXTFILE, 7, "files", {dir + "complexe"}, 1, 1},
        {"a double quote in the name", IDC_TXTFILE, 7, "files", {dir + "a\" -d\"C:\\x.exe"}, 1,
         0},
        {"blanks in the path", IDC_TXTFILE, 7, "files", {dir + "My Setup 2.exe"}, 1, 1},
        {"on a button", IDC_CMDABOUT, 7, "files", {dir + "button.exe"}, 1, 1},
        {"on a frame", IDC_FRAME1 + 1, 7, "files", {dir + "frame.exe"}, 1, 1},
        {"on the log", IDC_TXTOUTPUT, 7, "files", {dir + "log.exe"}, 1, 1},
        {"on an option box", IDC_CHKOPTION0 + 3, 7, "files", {dir + "option.exe"}, 1, 1},
        {"on an option button", IDC_OPCOMMAND0 + 1, 7, "files", {dir + "command.exe"}, 1, 1},
        {"on the window itself", 0, 7, "files", {dir + "window.exe"}, 1, 1},
        {"readme.txt first, on the log", IDC_TXTOUTPUT, 7, "files",
         {dir + "readme.txt", dir + "setup.exe"}, 1, 0},
        {"copy and move allowed", IDC_CMDEXE, 3, "files", {dir + "copymove.exe"}, 1, 1},
        {"copy alone allowed", IDC_FRAME1 + 3, 1, "files", {dir + "copy.exe"}, 1, 1},
        {"move only", IDC_TXTFILE, 2, "files", {dir + "moved.exe"}, 0, 0},
        {"link only", IDC_CMDBROWSE, 4, "files", {dir + "linked.exe"}, 0, 0},
        {"text over the path box", IDC_TXTFILE, 7, "text", {dir + "text.exe"}, 0, 0},
        {"text over the log", IDC_TXTOUTPUT, 7, "text", {"dragged text"}, 0, 0},
    };
    TestFolder folder("ole-drop");
    Panel panel(folder, "");
    ASSERT_NE(panel.window(), nullptr);
    const std::string log = panel.Text(IDC_TXTOUTPUT);
    std::string expected;
    for (const Case& c : cases) {
        const DragResult r = Drag(Target(panel, c.target), c.allowed, c.kind, c.data);
        ASSERT_TRUE(r.ended) << c.name << ": the drag did not end";
        EXPECT_EQ(r.over, c.over) << c.name << ": answered while over; tool printed " << r.printed;
        EXPECT_EQ(r.drop, c.drop) << c.name << ": given back after the drop; tool printed "
                                  << r.printed;
        if (c.drop == 1) expected = "\"" + c.data.front() + "\"";
        EXPECT_EQ(panel.Text(IDC_TXTFILE), expected) << c.name;
        EXPECT_EQ(panel.Text(IDC_TXTOUTPUT), log) << c.name << ": the log changed";
        EXPECT_FALSE(panel.Ticked(IDC_CHKOPTION0 + 3)) << c.name << ": a drop clicked the box";
    }
}

}
