// The cost of showing 10 MB of unpacker output in the log, against two baselines of the same run:
// the drain (the same output read with the log left alone) and the floor (a bare text box of the
// log's styles given the whole output in one append, the least a shown text box costs). Prints the
// times and the ratios, and whether the log ends as the floor's box does. Under Wine every read
// of the pipe is a round trip to the Wine server, which sets the drain: the cost of one such trip
// on this machine is printed too. On a virtual machine a trip to a server that runs on another
// CPU can cost ten times what it does on a desktop; with the server and the benchmark on one CPU
// (taskset) a trip costs about what it does there.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "win/Dos.h"
#include "win/Global.h"
#include "win/LogBox.h"

namespace {

size_t kBytes = 10 * 1024 * 1024;
// The least time of a few rounds of each, so that a moment of load on the machine counts less.
constexpr int kRounds = 3;

std::string OwnFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string p(path);
    return p.substr(0, p.find_last_of('\\') + 1);
}

double Seconds(LARGE_INTEGER a, LARGE_INTEGER b)
{
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return double(b.QuadPart - a.QuadPart) / double(f.QuadPart);
}

// A text box as the panel's log is, on a shown window of its own.
struct ShownLog {
    HWND owner;
    HWND edit;
};

ShownLog MakeLog(const char* title, int top)
{
    HWND owner = CreateWindowExA(0, "Static", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, top, 420,
                                 200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    HWND edit = CreateWindowExA(WS_EX_CLIENTEDGE, "Edit", "",
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_READONLY | ES_MULTILINE |
                                    ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL,
                                6, 6, 369, 83, owner, nullptr, GetModuleHandleA(nullptr), nullptr);
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    SendMessageA(edit, EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
    PumpWaitingMessages();
    return {owner, edit};
}

// Whether the last line is in view: the first visible line is as far down as the box scrolls.
bool AtBottom(HWND edit)
{
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    GetScrollInfo(edit, SB_VERT, &si);
    return si.nPos + static_cast<int>(std::max(si.nPage, 1u)) > si.nMax;
}

// Microseconds of one query of an empty pipe, a bare round trip to the system.
double PipeQuery()
{
    HANDLE r = nullptr;
    HANDLE w = nullptr;
    if (!CreatePipe(&r, &w, nullptr, 0)) return 0;
    constexpr int kQueries = 2000;
    LARGE_INTEGER a, b;
    QueryPerformanceCounter(&a);
    for (int i = 0; i < kQueries; ++i) {
        DWORD waiting = 0;
        PeekNamedPipe(r, nullptr, 0, nullptr, &waiting, nullptr);
    }
    QueryPerformanceCounter(&b);
    CloseHandle(r);
    CloseHandle(w);
    return Seconds(a, b) / kQueries * 1e6;
}

}

int main(int argc, char** argv)
{
    if (argc > 1) kBytes = std::stoul(argv[1]);
    const std::string folder = OwnFolder() + "ostrel-bench\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    if (!CopyFileA((OwnFolder() + "..\\tools\\standin.exe").c_str(),
                   (folder + "innounp.exe").c_str(), FALSE)) {
        std::printf("standin.exe not found beside the benchmarks\n");
        return 1;
    }
    std::ofstream(folder + "standin.txt", std::ios::binary) << "chunk 0\nfill " << kBytes << "\n";
    const std::string line = "\"" + folder + "innounp.exe\" -y -x";

    const ShownLog log = MakeLog("log bench", 0);
    const ShownLog bare = MakeLog("floor", 220);

    double drain = 1e9;
    double shown = 1e9;
    double floor = 1e9;
    std::string drained;
    for (int round = 0; round < kRounds; ++round) {
        Dos quiet;
        quiet.ReceiveOutputs = [](std::string&, bool&) {};
        LARGE_INTEGER a, b;
        QueryPerformanceCounter(&a);
        drained = quiet.ExecuteCommand(line, folder);
        QueryPerformanceCounter(&b);
        drain = std::min(drain, Seconds(a, b));

        SetWindowTextA(log.edit, "");
        PumpWaitingMessages();
        // Wired as the panel wires its log.
        LogBox box(log.edit);
        Dos logged;
        logged.ReceiveOutputs = [&](std::string& out, bool&) { box.Add(out); };
        logged.Idle = [&] { box.Flush(); };
        QueryPerformanceCounter(&a);
        logged.ExecuteCommand(line, folder);
        box.Flush();
        UpdateWindow(log.edit);
        QueryPerformanceCounter(&b);
        shown = std::min(shown, Seconds(a, b));

        SetWindowTextA(bare.edit, "");
        PumpWaitingMessages();
        QueryPerformanceCounter(&a);
        AppendLog(bare.edit, drained);
        ScrollToBottom(bare.edit);
        UpdateWindow(bare.edit);
        QueryPerformanceCounter(&b);
        floor = std::min(floor, Seconds(a, b));
    }
    const std::string inLog = WindowText(log.edit);
    const bool same = inLog == WindowText(bare.edit) && inLog == drained;
    std::printf("output %zu bytes, drained %zu, in the log %zu%s%s%s\n", kBytes, drained.size(),
                inLog.size(), inLog.size() == kBytes ? "" : "  (LOG CUT OFF)",
                same ? "" : "  (LOG TEXT DIFFERS)", AtBottom(log.edit) ? "" : "  (NOT AT THE END)");
    std::printf("one pipe query:              %.0f us\n", PipeQuery());
    std::printf("drain, log not updated:      %.3f s\n", drain);
    std::printf("floor, one append:           %.3f s\n", floor);
    std::printf("shown in the log:            %.3f s\n", shown);
    std::printf("ratio shown/drain:           %.2f\n", shown / drain);
    std::printf("ratio floor/drain:           %.2f\n", floor / drain);
    std::printf("ratio shown/floor:           %.2f (goal <= 1.15)\n", shown / floor);
    DestroyWindow(bare.owner);
    DestroyWindow(log.owner);
    return 0;
}
