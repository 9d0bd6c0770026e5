// Draining 50 MB of unpacker output through the runner with the log pane hidden, against a
// bare 4096-byte read loop over the same kind of pipe from the same stand-in, measured in one
// run; then a listing of 50,000 files opened in the main window with the log pane shown,
// against the same listing with the pane hidden. Prints both time ratios (the goal for each:
// at most 1.5). Needs the stand-in unpacker (build/win/tools/standin.exe) beside this
// program's folder.
#include "QuillonBench.h"
#include "win/language/LangUnit.h"
#include "win/mainwindow/Mainfrm.h"
#include "win/log/LogPane.h"
#include "win/runner/Runner.h"
#include "win/base/WinText.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace quillon;

namespace {

using quillonbench::Now;

class QuietHost : public RunnerHost {
public:
    RunFlags flags;
    RunFlags& Flags() override { return flags; }
    void ProcessMessages() override
    {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    }
    void AppendLog(const std::string&) override {}
    int LogLineCount() override { return 0; }
    void ClearLog() override {}
    void ScrollLogToBottom() override {}
    std::string Text(TextId textId) override
    {
        const unsigned id = static_cast<unsigned>(textId);
        char buf[4097] = {};
        const int n = LoadStringA(GetModuleHandleA(nullptr), id, buf, sizeof buf);
        return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : "marker-" + std::to_string(id);
    }
    void ShowMessage(const std::string& text, unsigned) override { std::printf("message: %.60s\n", text.c_str()); }
    int LogMaxLine() override { return 1000; }
};

// The same pipe and child as the runner makes, read by blocking 4096-byte reads until the pipe
// breaks (this end closes its copy of the write end), with nothing done to the bytes.
std::size_t bareLoop(const std::string& command)
{
    SECURITY_ATTRIBUTES sa{};
    sa.nLength = sizeof sa;
    sa.bInheritHandle = TRUE;
    HANDLE r = nullptr, w = nullptr;
    if (!CreatePipe(&r, &w, &sa, 0)) return 0;
    STARTUPINFOA si{};
    GetStartupInfoA(&si);
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
    si.wShowWindow = SW_HIDE;
    si.hStdInput = r;
    si.hStdOutput = w;
    si.hStdError = w;
    std::vector<char> cmd(command.begin(), command.end());
    cmd.push_back('\0');
    PROCESS_INFORMATION pi{};
    std::size_t total = 0;
    const BOOL started = CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, TRUE, NORMAL_PRIORITY_CLASS, nullptr,
                                        nullptr, &si, &pi);
    CloseHandle(w);
    if (started) {
        std::vector<char> buf(4097);
        DWORD got = 0;
        while (ReadFile(r, buf.data(), 4096, &got, nullptr) && got > 0) total += got;
        WaitForSingleObject(pi.hProcess, INFINITE);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
    }
    CloseHandle(r);
    return total;
}

// The pane's last lines, as many as its bottom shows.
std::string lastLines(const std::string& text, int count)
{
    std::size_t at = text.size();
    for (int i = 0; i <= count && at > 0; ++i) at = text.rfind('\n', at - 1);
    return at == std::string::npos ? text : text.substr(at + 1);
}

// Opens the same 50,000-file listing in the main window with the log pane hidden and shown.
void listingInTheWindow(const std::string& work)
{
    std::ofstream(work + "big-listing.txt", std::ios::binary) << quillonbench::MakeListing(50000);
    std::ofstream(work + "standin.txt", std::ios::binary) << "file big-listing.txt\n";
    const std::string setup = work + "setup.exe";
    std::ofstream(setup, std::ios::binary) << "MZ";
    std::string folder = work;
    folder.pop_back();
    LanguageStartupAt(folder, {}, 2052);
    {
        TFrmMain frm(folder);
        if (!frm.Create({})) {
            std::printf("no main window\n");
            return;
        }
        frm.Show(SW_SHOWNORMAL);
        frm.ProcessMessages();
        double hidden = 1e300, shown = 1e300;
        int rows = 0, lines = 0;
        std::string bottom;
        for (int round = 0; round < 3; ++round) {
            for (bool pane : {false, true}) {
                if (frm.MenuLogChecked() != pane) frm.MenuLogClick();
                // Each timed open starts from an empty view and an empty pane.
                frm.tbCloseClick();
                frm.RCleanLogClick();
                frm.ProcessMessages();
                const double t0 = Now();
                frm.OpenSetup(setup);
                frm.ProcessMessages();
                const double t = Now() - t0;
                (pane ? shown : hidden) = std::min(pane ? shown : hidden, t);
                rows = static_cast<int>(SendMessageA(frm.ListView(), LVM_GETITEMCOUNT, 0, 0));
                if (pane) {
                    lines = logpane::ShownLineCount(frm.TxtLog());
                    bottom = lastLines(WindowText(frm.TxtLog()), 2);
                }
            }
        }
        std::printf("listing of %d files, log pane hidden: %.2f s\n", rows, hidden);
        std::printf("listing of %d files, log pane shown:  %.2f s (%d lines shown, ending \"%.60s\")\n", rows, shown,
                    lines, bottom.c_str());
        std::printf("ratio shown/hidden: %.2f (goal <= 1.50)\n", shown / hidden);
    }
    LanguageEnd();
}

}

int main()
{
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string dir(self);
    dir.erase(dir.find_last_of('\\') + 1);
    const std::string standin = dir + "..\\tools\\standin.exe";
    const std::string work = dir + "drain-bench\\";
    CreateDirectoryA(work.c_str(), nullptr);
    const std::string exe = work + "Innounp.exe";
    if (!CopyFileA(standin.c_str(), exe.c_str(), FALSE)) {
        std::printf("cannot copy %s\n", standin.c_str());
        return 1;
    }
    const std::size_t bytes = 50u * 1024 * 1024;
    std::ofstream(work + "standin.txt", std::ios::binary) << "fill " << bytes << "\n";
    SetEnvironmentVariableA("STANDIN_SCRIPT", nullptr);
    const std::string command = "\"" + exe + "\" -x -m \"setup.exe\"";

    double bare = 1e300, runner = 1e300;
    std::size_t bareBytes = 0, runnerBytes = 0;
    for (int round = 0; round < 3; ++round) {
        double t0 = Now();
        bareBytes = bareLoop(command);
        bare = std::min(bare, Now() - t0);

        QuietHost host;
        t0 = Now();
        runnerBytes = RunUnpacker(host, command, false).size();
        runner = std::min(runner, Now() - t0);
    }
    std::printf("bare read loop:  %.2f s (%zu bytes)\n", bare, bareBytes);
    std::printf("runner, no log:  %.2f s (%zu bytes)\n", runner, runnerBytes);
    std::printf("ratio runner/bare: %.2f (goal <= 1.50)\n", runner / bare);
    std::fflush(stdout);

    listingInTheWindow(work);
    return 0;
}
