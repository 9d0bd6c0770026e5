// The cost of showing 10 MB of unpacker output in the log, against draining the same output with
// the log left alone. Prints both times and their ratio.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "win/Dos.h"
#include "win/Global.h"
#include "win/LogBox.h"

namespace {

size_t kBytes = 10 * 1024 * 1024;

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

    // A log box as the panel has it, on a shown window.
    HWND owner = CreateWindowExA(0, "Static", "log bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                 420, 200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    HWND log = CreateWindowExA(WS_EX_CLIENTEDGE, "Edit", "",
                               WS_CHILD | WS_VISIBLE | ES_READONLY | ES_MULTILINE | ES_AUTOVSCROLL |
                                   ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL,
                               6, 6, 369, 83, owner, nullptr, GetModuleHandleA(nullptr), nullptr);
    SendMessageA(log, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    SendMessageA(log, EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
    PumpWaitingMessages();

    double drain = 1e9;
    double shown = 1e9;
    size_t drained = 0;
    for (int round = 0; round < 2; ++round) {
        Dos quiet;
        quiet.ReceiveOutputs = [](std::string&, bool&) {};
        LARGE_INTEGER a, b;
        QueryPerformanceCounter(&a);
        drained = quiet.ExecuteCommand(line, folder).size();
        QueryPerformanceCounter(&b);
        drain = std::min(drain, Seconds(a, b));

        SetWindowTextA(log, "");
        // Wired as the panel wires its log.
        LogBox box(log);
        Dos logged;
        logged.ReceiveOutputs = [&](std::string& out, bool&) { box.Add(out); };
        logged.Idle = [&] { box.Flush(); };
        QueryPerformanceCounter(&a);
        logged.ExecuteCommand(line, folder);
        box.Flush();
        QueryPerformanceCounter(&b);
        shown = std::min(shown, Seconds(a, b));
    }
    const size_t inLog = static_cast<size_t>(GetWindowTextLengthA(log));
    std::printf("output %zu bytes, drained %zu, in the log %zu%s\n", kBytes, drained, inLog,
                inLog == kBytes ? "" : "  (LOG CUT OFF)");
    std::printf("drain, log not updated: %.3f s\n", drain);
    std::printf("shown in the log:       %.3f s\n", shown);
    std::printf("ratio shown/drain:      %.2f (target at most 2)\n", shown / drain);
    DestroyWindow(owner);
    return 0;
}
