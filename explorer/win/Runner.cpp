#include "win/Runner.h"

#include "core/Transcript.h"
#include "win/AnsiText.h"
#include "win/WinBase.h"

#include <climits>
#include <vector>

namespace quillon {

namespace {

using Handle = Owned<HANDLE, CloseHandle>;

constexpr DWORD kReadSize = 4096;
constexpr UINT kErrorIcon = MB_ICONERROR; // 16

TranscriptMarkers markersOf(RunnerHost& host)
{
    TranscriptMarkers m;
    m.error = host.Text(138);
    m.script = host.Text(144);
    m.version = host.Text(151);
    m.damaged = host.Text(156);
    m.failed = host.Text(157);
    m.missingFile = host.Text(165);
    return m;
}

// Whether the marker lies in the text now although it did not before it grew from oldSize:
// the same answer as a search of the whole text, which never held it on an earlier turn.
bool nowHolds(const std::string& text, std::size_t oldSize, const std::string& marker)
{
    if (marker.empty()) return false;
    const std::size_t from = oldSize >= marker.size() ? oldSize - marker.size() + 1 : 0;
    return text.find(marker, from) != std::string::npos;
}

// Ends an unpacker that is still running and waits a moment for it to be gone.
void endProcess(HANDLE process)
{
    DWORD code = 0;
    if (GetExitCodeProcess(process, &code) && code == STILL_ACTIVE) {
        TerminateProcess(process, 0);
        WaitForSingleObject(process, 2000);
    }
}

// The bytes read so far, cut into whole characters: a lead byte at the end of a read waits at
// the start of the buffer for its second byte.
class ChunkReader {
public:
    ChunkReader() : buffer_(kReadSize + 1, '\0') {}

    // Reads at most what is waiting; returns the converted chunk (text up to the first NUL).
    std::string Read(HANDLE pipe, DWORD waiting)
    {
        DWORD want = static_cast<DWORD>(kReadSize - held_);
        if (waiting < want) want = waiting;
        DWORD got = 0;
        if (!ReadFile(pipe, buffer_.data() + held_, want, &got, nullptr)) got = 0;
        const std::size_t n = held_ + got;
        held_ = 0;
        std::size_t end = n;
        bool keepLast = false;
        for (std::size_t i = 0; i < n; ++i) {
            const unsigned char c = static_cast<unsigned char>(buffer_[i]);
            if (c == 0) {
                end = i;
                break;
            }
            if (IsDBCSLeadByteEx(CP_OEMCP, c)) {
                if (i + 1 == n) {
                    end = i;
                    keepLast = true;
                    break;
                }
                if (buffer_[i + 1] != '\0') ++i;
            }
        }
        const char last = keepLast ? buffer_[end] : '\0';
        std::string chunk = convert(end);
        if (keepLast) {
            buffer_[0] = last;
            held_ = 1;
        }
        return chunk;
    }

    // A lead byte whose second byte never came, converted on its own.
    std::string Flush()
    {
        if (held_ == 0) return {};
        held_ = 0;
        return convert(1);
    }

private:
    std::string convert(std::size_t end)
    {
        buffer_[end] = '\0';
        OemToCharA(buffer_.data(), buffer_.data());
        return std::string(buffer_.data());
    }

    std::vector<char> buffer_; // 4096 bytes of data and a NUL, zero-filled
    std::size_t held_ = 0;
};

class RunGuard {
public:
    explicit RunGuard(bool& running) : running_(running) {}
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;
    ~RunGuard() { running_ = false; }

private:
    bool& running_;
};

}

std::string RunUnpacker(RunnerHost& host, const std::string& command, bool showInLog,
                        const std::string& loggedCommand)
{
    host.LastRunOk() = false;
    host.Running() = true;
    RunGuard running(host.Running());

    SECURITY_ATTRIBUTES inheritable{};
    inheritable.nLength = sizeof inheritable;
    inheritable.lpSecurityDescriptor = nullptr;
    inheritable.bInheritHandle = TRUE;
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) {
        host.ShowMessage(host.Text(152), kErrorIcon);
        return {};
    }
    const Handle pipeRead(readEnd), pipeWrite(writeEnd);

    STARTUPINFOA start{};
    GetStartupInfoA(&start);
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
    start.wShowWindow = SW_HIDE;
    start.hStdInput = pipeRead.get();
    start.hStdOutput = pipeWrite.get();
    start.hStdError = pipeWrite.get();

    if (showInLog)
        host.AppendLog(host.Text(153) + (loggedCommand.empty() ? command : loggedCommand) + "\r\n");

    std::vector<char> commandLine(command.begin(), command.end());
    commandLine.push_back('\0');
    PROCESS_INFORMATION child{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, NORMAL_PRIORITY_CLASS, nullptr,
                        nullptr, &start, &child)) {
        host.ShowMessage(host.Text(154), kErrorIcon);
        return {};
    }
    const Handle process(child.hProcess), thread(child.hThread);

    const std::string password1 = host.Text(139), password2 = host.Text(164);
    const std::string fullStop = AnsiFromUtf8("\xE3\x80\x82"); // the full-width full stop
    ChunkReader reader;
    std::string transcript;
    DWORD waiting = 1;
    DWORD exitCode = STILL_ACTIVE;
    host.Abort() = false;
    host.Stop() = false;
    bool stopped = false, drained = false;

    while (exitCode == STILL_ACTIVE || waiting > 0) {
        waiting = 0;
        PeekNamedPipe(pipeRead.get(), nullptr, 0, nullptr, &waiting, nullptr);
        if (waiting > 0) {
            host.ProcessMessages();
            const std::size_t before = transcript.size();
            const std::string chunk = reader.Read(pipeRead.get(), waiting);
            transcript += chunk;
            if (showInLog) {
                if (host.LogLineCount() >= host.LogMaxLine()) host.ClearLog();
                host.AppendLog(chunk);
                host.ScrollLogToBottom();
            }
            if (nowHolds(transcript, before, password1)) {
                transcript += password1 + fullStop;
                break;
            }
            if (nowHolds(transcript, before, password2)) {
                transcript += password2 + fullStop;
                break;
            }
        } else {
            Sleep(100);
        }
        if (!GetExitCodeProcess(process.get(), &exitCode)) exitCode = 0;
        if (host.Abort() || host.Stop()) {
            stopped = host.Stop() && !host.Abort();
            break;
        }
        if (exitCode != STILL_ACTIVE) {
            waiting = 0;
            PeekNamedPipe(pipeRead.get(), nullptr, 0, nullptr, &waiting, nullptr);
            drained = waiting == 0;
        }
    }
    if (drained) {
        const std::string rest = reader.Flush();
        if (!rest.empty()) {
            transcript += rest;
            if (showInLog) host.AppendLog(rest);
        }
    }

    // Also a stopped run or one cut short by a password marker: no unpacker is left waiting.
    endProcess(process.get());

    // The user closed the view: nothing of the cut-short listing comes back.
    if (stopped) return {};

    if (JudgeTranscript(command, transcript, markersOf(host))) {
        host.ShowMessage(transcript, kErrorIcon);
        return {};
    }
    host.LastRunOk() = true;
    if (showInLog) host.ScrollLogToBottom();
    return transcript;
}

namespace logpane {

int ShownLineCount(HWND edit)
{
    int count = static_cast<int>(SendMessageA(edit, EM_GETLINECOUNT, 0, 0));
    if (count <= 0) return 0;
    const LRESULT lastStart = SendMessageA(edit, EM_LINEINDEX, static_cast<WPARAM>(count - 1), 0);
    if (lastStart >= 0 && SendMessageA(edit, EM_LINELENGTH, static_cast<WPARAM>(lastStart), 0) == 0) --count;
    return count;
}

void Append(HWND edit, const std::string& text)
{
    if (SendMessageA(edit, EM_GETLIMITTEXT, 0, 0) < 0x7FFFFFFE) SendMessageA(edit, EM_SETLIMITTEXT, 0, 0);
    // Positions past the end are taken as the end, whatever unit the control counts in.
    SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(INT_MAX), static_cast<LPARAM>(INT_MAX));
    SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void Clear(HWND edit) { SetWindowTextA(edit, ""); }

void ScrollToBottom(HWND edit) { SendMessageA(edit, WM_VSCROLL, SB_BOTTOM, 0); }

}

}
