#include "win/Dos.h"

#include <windows.h>

#include <vector>

#include "core/Ansi.h"
#include "win/Handles.h"
#include "win/Text.h"

namespace {

constexpr DWORD kReadSize = 2400;
constexpr DWORD kIdlePause = 100;
constexpr DWORD kBusyPumpInterval = 5;

// Marks the runner busy for the length of one call.
class RunScope {
public:
    RunScope(bool& running, bool& terminate) : running_(running)
    {
        running_ = true;
        terminate = false;
    }
    ~RunScope() { running_ = false; }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    bool& running_;
};

DWORD BytesWaiting(HANDLE readEnd)
{
    DWORD waiting = 0;
    if (!PeekNamedPipe(readEnd, nullptr, 0, nullptr, &waiting, nullptr)) return 0;
    return waiting;
}

}

void PumpWaitingMessages(const std::function<bool(MSG&)>& preTranslate)
{
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(m.wParam));
            return;
        }
        if (preTranslate && preTranslate(m)) continue;
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
}

Dos::Dos() : ProcessMessages([] { PumpWaitingMessages(); }) {}

std::string Dos::StartFailureText()
{
    return FromUtf8("不是内部或外部命令，也不是可运行的程序\r\n或批处理文件。\r\n");
}

std::string Dos::ExecuteCommand(std::string CommandLine, std::string CurrDir)
{
    if (CommandLine.empty()) return std::string();

    SECURITY_ATTRIBUTES sa{};
    sa.nLength = sizeof sa;
    sa.lpSecurityDescriptor = nullptr;
    sa.bInheritHandle = TRUE;
    HANDLE r = nullptr;
    HANDLE w = nullptr;
    if (!CreatePipe(&r, &w, &sa, 0)) return std::string();
    // Declared so that they close in this order: process, thread, write end, read end.
    UniqueHandle readEnd(r);
    UniqueHandle writeEnd(w);

    RunScope scope(running_, terminate_);

    STARTUPINFOA si{};
    si.cb = sizeof si;
    GetStartupInfoA(&si);
    si.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    si.hStdInput = readEnd.get();
    si.hStdOutput = writeEnd.get();
    si.hStdError = writeEnd.get();

    std::vector<char> line(CommandLine.begin(), CommandLine.end());
    line.push_back('\0');
    PROCESS_INFORMATION pi{};
    // An empty working folder means the program's own: the system refuses an empty text.
    const BOOL started =
        CreateProcessA(nullptr, line.data(), &sa, &sa, TRUE, NORMAL_PRIORITY_CLASS, nullptr,
                       CurrDir.empty() ? nullptr : CurrDir.c_str(), &si, &pi);
    if (!started) {
        std::string failure = StartFailureText();
        bool isExit = false;
        if (ReceiveOutputs) {
            std::string chunk = failure;
            ReceiveOutputs(chunk, isExit);
        }
        return failure;
    }
    UniqueHandle thread(pi.hThread);
    UniqueHandle process(pi.hProcess);

    std::string output;
    std::string held;  // a lead byte whose second byte has not been read yet
    bool isExit = false;
    auto handOver = [&](const std::string& bytes) {
        const std::string chunk = OemToAnsi(bytes);
        output += chunk;
        if (ReceiveOutputs) {
            std::string arg = chunk;
            ReceiveOutputs(arg, isExit);
        }
    };

    std::vector<char> buffer(kReadSize);
    DWORD lastPump = GetTickCount();
    // What the last look counted and the reads since have not taken: it is there, since nothing
    // else reads the pipe, so the pipe is not asked again until it is read.
    DWORD known = 0;
    for (;;) {
        const DWORD waiting = known ? known : BytesWaiting(readEnd.get());
        known = 0;
        bool moreWaiting = false;
        if (waiting == 0) {
            if (Idle) Idle();
            Sleep(kIdlePause);
        } else {
            DWORD got = 0;
            ReadFile(readEnd.get(), buffer.data(), kReadSize, &got, nullptr);
            moreWaiting = waiting > got;
            if (got > 0 && moreWaiting) known = waiting - got;
            std::string bytes = held;
            bytes.append(buffer.data(), got);
            const size_t tail = IncompleteTail(bytes.data(), bytes.size(), IsOemLeadByte);
            held = bytes.substr(bytes.size() - tail);
            bytes.resize(bytes.size() - tail);
            handOver(bytes);
            if (isExit || terminate_) {
                TerminateProcess(process.get(), 0);
                return output;
            }
            // Every call into the system costs a round trip to the Wine server; while the pipe
            // still holds output the next read follows at once, so messages go through at most
            // every kBusyPumpInterval then, and always after the last chunk of a burst.
            const bool pumpDue = !moreWaiting || GetTickCount() - lastPump >= kBusyPumpInterval;
            if (ProcessMessages && pumpDue) {
                ProcessMessages();
                lastPump = GetTickCount();
            }
            if (terminate_) {
                TerminateProcess(process.get(), 0);
                return output;
            }
        }
        // Output still waiting is read next whether or not the child has ended.
        if (moreWaiting) continue;
        // The child's own exit code may be any number, STILL_ACTIVE included: ask whether it ended.
        if (WaitForSingleObject(process.get(), 0) != WAIT_OBJECT_0) continue;
        if (BytesWaiting(readEnd.get()) != 0) continue;
        break;
    }
    if (!held.empty()) handOver(held);
    return output;
}
