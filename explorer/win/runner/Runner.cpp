#include "win/runner/Runner.h"

#include "core/PipeWait.h"
#include "core/TextSearch.h"
#include "core/Transcript.h"
#include "win/base/AnsiText.h"
#include "win/base/Clock.h"
#include "win/base/WinBase.h"

#include <cstring>
#include <vector>

namespace quillon {

namespace {

using Handle = Owned<HANDLE, CloseHandle>;

constexpr DWORD kReadSize = 4096;
constexpr UINT kErrorIcon = MB_ICONERROR; // 16
// How long an unpacker that is ended may take to be gone.
constexpr DWORD kEndWaitMs = 2000;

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

// Ends an unpacker that is still running and waits a moment for it to be gone.
void endProcess(HANDLE process)
{
    DWORD code = 0;
    if (GetExitCodeProcess(process, &code) && code == STILL_ACTIVE) {
        TerminateProcess(process, 0);
        WaitForSingleObject(process, kEndWaitMs);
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

// Finishes the run however it returns; as a success only when told so.
class RunFinish {
public:
    explicit RunFinish(RunFlags& flags) : flags_(flags) {}
    RunFinish(const RunFinish&) = delete;
    RunFinish& operator=(const RunFinish&) = delete;
    ~RunFinish() { flags_.Finish(ok_); }
    void Succeeded() { ok_ = true; }

private:
    RunFlags& flags_;
    bool ok_ = false;
};

// The bytes waiting in the pipe; none when it cannot be asked.
DWORD BytesWaiting(HANDLE pipe)
{
    DWORD waiting = 0;
    if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr)) waiting = 0;
    return waiting;
}

bool HasEnded(HANDLE process)
{
    DWORD code = 0;
    return !GetExitCodeProcess(process, &code) || code != STILL_ACTIVE;
}

}

void RunnerHost::LogChunk(const std::string& chunk)
{
    if (LogLineCount() >= LogMaxLine()) ClearLog();
    AppendLog(chunk);
    ScrollLogToBottom();
}

namespace {

// The unpacker's process and the two ends of its pipe, held for the length of one run.
struct Child {
    Handle pipeRead, pipeWrite, process, thread;
};

// Starts the unpacker hidden, its output and its errors into one pipe, after the command
// line has gone to the log. False, after the error box, when the pipe or the process cannot be made.
bool StartUnpacker(RunnerHost& host, const std::string& command, bool showInLog, const std::string& loggedCommand,
                   Child& child)
{
    SECURITY_ATTRIBUTES inheritable{};
    inheritable.nLength = sizeof inheritable;
    inheritable.lpSecurityDescriptor = nullptr;
    inheritable.bInheritHandle = TRUE;
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) {
        host.ShowMessage(host.Text(TextId::PipeFailed), kErrorIcon);
        return false;
    }
    child.pipeRead.reset(readEnd);
    child.pipeWrite.reset(writeEnd);

    STARTUPINFOA start{};
    GetStartupInfoA(&start);
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
    start.wShowWindow = SW_HIDE;
    start.hStdInput = child.pipeRead.get();
    start.hStdOutput = child.pipeWrite.get();
    start.hStdError = child.pipeWrite.get();

    if (showInLog)
        host.AppendLog(host.Text(TextId::Command) + (loggedCommand.empty() ? command : loggedCommand) + "\r\n");

    std::vector<char> commandLine(command.begin(), command.end());
    commandLine.push_back('\0');
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, NORMAL_PRIORITY_CLASS, nullptr,
                        nullptr, &start, &started)) {
        host.ShowMessage(host.Text(TextId::ProcessFailed), kErrorIcon);
        return false;
    }
    child.process.reset(started.hProcess);
    child.thread.reset(started.hThread);
    return true;
}

// The unpacker's output read as the wait policy asks, until the unpacker has ended and the
// pipe is empty, the run is asked to end, or a password marker shows.
std::string ReadOutput(RunnerHost& host, const Child& child, bool showInLog)
{
    const std::string password1 = host.Text(TextId::WrongPassword), password2 = host.Text(TextId::WrongPassword2);
    const std::string fullStop = AnsiFromUtf8("\xE3\x80\x82"); // the full-width full stop
    ChunkReader reader;
    std::string transcript;
    PipeWait wait;
    for (;;) {
        switch (wait.Next(MicrosecondsNow())) {
        case PipeWait::Action::Look:
            wait.Looked(BytesWaiting(child.pipeRead.get()));
            break;
        case PipeWait::Action::Pump:
            host.ProcessMessages();
            break;
        case PipeWait::Action::Read: {
            const std::size_t before = transcript.size();
            DWORD got = 0;
            reader.Read(child.pipeRead.get(), got, transcript);
            wait.ReadGot(got);
            if (showInLog) host.LogChunk(transcript.substr(before));
            if (nowHolds(transcript, before, password1)) {
                transcript += password1 + fullStop;
                return transcript;
            }
            if (password2 != password1 && nowHolds(transcript, before, password2)) {
                transcript += password2 + fullStop;
                return transcript;
            }
            break;
        }
        case PipeWait::Action::Spin:
            SwitchToThread();
            break;
        case PipeWait::Action::Sleep1:
            Sleep(1);
            break;
        case PipeWait::Action::Sleep100:
            Sleep(100);
            break;
        case PipeWait::Action::CheckExit:
            wait.Exited(HasEnded(child.process.get()));
            break;
        case PipeWait::Action::CheckAsked:
            wait.Asked(host.Flags().EndAsked());
            break;
        case PipeWait::Action::Stop:
            return transcript;
        case PipeWait::Action::Drained: {
            const std::size_t before = transcript.size();
            if (reader.Flush(transcript) > 0 && showInLog) host.AppendLog(transcript.substr(before));
            return transcript;
        }
        }
    }
}

}

std::string RunUnpacker(RunnerHost& host, const std::string& command, bool showInLog,
                        const std::string& loggedCommand)
{
    RunFlags& flags = host.Flags();
    // One run at a time: a command that comes in through the pump of a run starts none.
    if (!flags.Start()) return {};
    RunFinish finish(flags);

    Child child;
    if (!StartUnpacker(host, command, showInLog, loggedCommand, child)) return {};
    std::string transcript = ReadOutput(host, child, showInLog);

    // Also a stopped run or one cut short by a password marker: no unpacker is left waiting.
    endProcess(child.process.get());

    // The window closes, the view was closed or another open came: what was read is only part
    // of the output and never counts as a result, nor is it reported.
    if (flags.EndAsked()) return {};

    if (JudgeTranscript(command, transcript, markersOf(host))) {
        host.ShowMessage(transcript, kErrorIcon);
        return {};
    }
    if (showInLog) host.ScrollLogToBottom();
    finish.Succeeded();
    return transcript;
}

}
