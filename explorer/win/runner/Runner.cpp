#include "win/runner/Runner.h"

#include "core/TextSearch.h"
#include "core/Transcript.h"
#include "win/base/AnsiText.h"
#include "win/base/Clock.h"
#include "win/base/WinBase.h"

#include <climits>
#include <cstring>
#include <vector>

namespace quillon {

namespace {

using Handle = Owned<HANDLE, CloseHandle>;

constexpr DWORD kReadSize = 4096;
constexpr DWORD kIdleSleepMs = 100;
// Right after a read the pipe is often empty only until the unpacker's next write: look again
// at once for a moment, then after a millisecond a few times, before the pipe counts as idle.
constexpr std::int64_t kSpinMicroseconds = 1000;
constexpr int kBusyChecks = 10;
// A starting unpacker writes soon: the pipe is looked at every millisecond for a while first.
constexpr int kStartChecks = 100;
// Pending window messages are handled before a read, but not again within this time: a check
// of the queue costs as much as the read itself under Wine.
constexpr std::int64_t kMessageIntervalMicroseconds = 5000;
constexpr UINT kErrorIcon = MB_ICONERROR; // 16

TranscriptMarkers markersOf(RunnerHost& host)
{
    TranscriptMarkers m;
    m.error = host.Text(TextId::Error);
    m.script = host.Text(TextId::SetupScript);
    m.version = host.Text(TextId::VersionDetected);
    m.damaged = host.Text(TextId::Damaged);
    m.failed = host.Text(TextId::Failed);
    m.missingFile = host.Text(TextId::MissingFile);
    return m;
}

// Whether the marker lies in the text now although it did not before it grew from oldSize:
// the same answer as a search of the whole text, which never held it on an earlier turn.
bool nowHolds(const std::string& text, std::size_t oldSize, const std::string& marker)
{
    if (marker.empty()) return false;
    const std::size_t from = oldSize >= marker.size() ? oldSize - marker.size() + 1 : 0;
    return FindBytes(text, marker, from) != std::string_view::npos;
}

// Whether the spell of looking again at once, begun by the first call after a read (end 0),
// still lasts.
bool Spinning(std::int64_t& end)
{
    const std::int64_t now = MicrosecondsNow();
    if (end == 0) end = now + kSpinMicroseconds;
    return now < end;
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
    ChunkReader() : buffer_(kReadSize + 1, '\0')
    {
        for (unsigned b = 0; b < 256; ++b) lead_[b] = IsDBCSLeadByteEx(CP_OEMCP, static_cast<BYTE>(b)) != FALSE;
    }

    // Reads what the pipe holds, up to the buffer's size, and appends the converted chunk (the
    // text up to the first NUL) to out; returns the chunk's length.
    std::size_t Read(HANDLE pipe, DWORD& got, std::string& out)
    {
        const DWORD want = static_cast<DWORD>(kReadSize - held_);
        got = 0;
        if (!ReadFile(pipe, buffer_.data() + held_, want, &got, nullptr)) got = 0;
        const std::size_t n = held_ + got;
        held_ = 0;
        if (IsPlainAscii(std::string_view(buffer_.data(), n))) return keep(n, out);
        std::size_t end = n;
        bool keepLast = false;
        for (std::size_t i = 0; i < n; ++i) {
            const unsigned char c = static_cast<unsigned char>(buffer_[i]);
            if (c == 0) {
                end = i;
                break;
            }
            if (lead_[c]) {
                if (i + 1 == n) {
                    end = i;
                    keepLast = true;
                    break;
                }
                if (buffer_[i + 1] != '\0') ++i;
            }
        }
        const char last = keepLast ? buffer_[end] : '\0';
        const std::size_t length = convert(end, out);
        if (keepLast) {
            buffer_[0] = last;
            held_ = 1;
        }
        return length;
    }

    // A lead byte whose second byte never came, converted on its own.
    std::size_t Flush(std::string& out)
    {
        if (held_ == 0) return 0;
        held_ = 0;
        return convert(1, out);
    }

private:
    // Plain ASCII reads the same in every code page: such a chunk is taken as it is.
    std::size_t keep(std::size_t end, std::string& out)
    {
        out.append(buffer_.data(), end);
        return end;
    }

    std::size_t convert(std::size_t end, std::string& out)
    {
        buffer_[end] = '\0';
        OemToCharA(buffer_.data(), buffer_.data());
        const std::size_t length = std::strlen(buffer_.data());
        out.append(buffer_.data(), length);
        return length;
    }

    std::vector<char> buffer_; // 4096 bytes of data and a NUL, zero-filled
    std::size_t held_ = 0;
    bool lead_[256] = {};      // lead bytes of the OEM code page, which the unpacker writes in
};

// Marks the window busy for the length of one run.
class RunGuard {
public:
    explicit RunGuard(RunnerHost& host) : host_(host) { host_.Running() = true; }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;
    ~RunGuard() { host_.Running() = false; }

private:
    RunnerHost& host_;
};

}

void RunnerHost::LogChunk(const std::string& chunk)
{
    if (LogLineCount() >= LogMaxLine()) ClearLog();
    AppendLog(chunk);
    ScrollLogToBottom();
}

std::string RunUnpacker(RunnerHost& host, const std::string& command, bool showInLog,
                        const std::string& loggedCommand)
{
    // One run at a time: a command that comes in through the pump of a run starts none.
    if (host.Running()) return {};
    host.LastRunOk() = false;
    // From here on a set flag means that this run was asked to end.
    host.Abort() = false;
    host.Stop() = false;
    RunGuard running(host);

    SECURITY_ATTRIBUTES inheritable{};
    inheritable.nLength = sizeof inheritable;
    inheritable.lpSecurityDescriptor = nullptr;
    inheritable.bInheritHandle = TRUE;
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) {
        host.ShowMessage(host.Text(TextId::PipeFailed), kErrorIcon);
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
        host.AppendLog(host.Text(TextId::Command) + (loggedCommand.empty() ? command : loggedCommand) + "\r\n");

    std::vector<char> commandLine(command.begin(), command.end());
    commandLine.push_back('\0');
    PROCESS_INFORMATION child{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, NORMAL_PRIORITY_CLASS, nullptr,
                        nullptr, &start, &child)) {
        host.ShowMessage(host.Text(TextId::ProcessFailed), kErrorIcon);
        return {};
    }
    const Handle process(child.hProcess), thread(child.hThread);

    const std::string password1 = host.Text(TextId::WrongPassword), password2 = host.Text(TextId::WrongPassword2);
    const std::string fullStop = AnsiFromUtf8("\xE3\x80\x82"); // the full-width full stop
    ChunkReader reader;
    std::string transcript;
    DWORD waiting = 1;
    DWORD exitCode = STILL_ACTIVE;
    bool drained = false;
    int busyChecks = kStartChecks;
    std::int64_t spinEnd = 0;       // end of the look-again-at-once spell after a read, once begun
    std::int64_t messagesDue = 0;   // messages are handled again from this moment on

    // Bytes the last look at the pipe counted and no read has taken yet: while some are left,
    // asking the pipe and the exit code again would tell the loop nothing new.
    DWORD backlog = 0;
    while (exitCode == STILL_ACTIVE || waiting > 0) {
        waiting = backlog;
        if (backlog == 0) PeekNamedPipe(pipeRead.get(), nullptr, 0, nullptr, &waiting, nullptr);
        if (waiting > 0) {
            if (MicrosecondsNow() >= messagesDue) {
                host.ProcessMessages();
                messagesDue = MicrosecondsNow() + kMessageIntervalMicroseconds;
            }
            busyChecks = kBusyChecks;
            spinEnd = 0;
            const std::size_t before = transcript.size();
            DWORD got = 0;
            reader.Read(pipeRead.get(), got, transcript);
            backlog = got > 0 && waiting > got ? waiting - got : 0;
            if (showInLog) host.LogChunk(transcript.substr(before));
            if (nowHolds(transcript, before, password1)) {
                transcript += password1 + fullStop;
                break;
            }
            if (password2 != password1 && nowHolds(transcript, before, password2)) {
                transcript += password2 + fullStop;
                break;
            }
        } else if (busyChecks == kBusyChecks && Spinning(spinEnd)) {
            SwitchToThread();
        } else if (busyChecks > 0) {
            --busyChecks;
            Sleep(1);
        } else {
            Sleep(kIdleSleepMs);
            // A silent unpacker must not keep a close or a stop from reaching the run.
            host.ProcessMessages();
        }
        // While bytes come the loop goes on whatever the exit code says: it is asked only when
        // the pipe was found empty.
        if (waiting == 0 && !GetExitCodeProcess(process.get(), &exitCode)) exitCode = 0;
        if (host.Abort() || host.Stop()) break;
        if (exitCode != STILL_ACTIVE && backlog == 0) {
            waiting = 0;
            PeekNamedPipe(pipeRead.get(), nullptr, 0, nullptr, &waiting, nullptr);
            drained = waiting == 0;
        }
    }
    if (drained) {
        const std::size_t before = transcript.size();
        if (reader.Flush(transcript) > 0 && showInLog) host.AppendLog(transcript.substr(before));
    }

    // Also a stopped run or one cut short by a password marker: no unpacker is left waiting.
    endProcess(process.get());

    // The window closes, the view was closed or another open came: what was read is only part
    // of the output and never counts as a result, nor is it reported.
    if (host.Abort() || host.Stop()) return {};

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
