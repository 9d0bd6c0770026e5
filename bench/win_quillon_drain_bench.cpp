// Draining 50 MB of unpacker output through the runner with the log pane hidden, against a
// bare 4096-byte read loop over the same kind of pipe from the same stand-in, measured in one
// run. Prints the time ratio (the goal: at most 1.5). Needs the stand-in unpacker
// (build/win/tools/standin.exe) beside this program's folder.
#include "win/Runner.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace quillon;

namespace {

double now()
{
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

class QuietHost : public RunnerHost {
public:
    bool running = false, abort = false, stop = false, ok = false;
    bool& Running() override { return running; }
    bool& Abort() override { return abort; }
    bool& Stop() override { return stop; }
    bool& LastRunOk() override { return ok; }
    void ProcessMessages() override
    {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    }
    void AppendLog(const std::string&) override {}
    int LogLineCount() override { return 0; }
    void ClearLog() override {}
    void ScrollLogToBottom() override {}
    std::string Text(unsigned id) override
    {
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
        double t0 = now();
        bareBytes = bareLoop(command);
        bare = std::min(bare, now() - t0);

        QuietHost host;
        t0 = now();
        runnerBytes = RunUnpacker(host, command, false).size();
        runner = std::min(runner, now() - t0);
    }
    std::printf("bare read loop:  %.2f s (%zu bytes)\n", bare, bareBytes);
    std::printf("runner, no log:  %.2f s (%zu bytes)\n", runner, runnerBytes);
    std::printf("ratio runner/bare: %.2f (goal <= 1.50)\n", runner / bare);
    return 0;
}
