// The main window's run state: the one command at a time that runs the unpacker (a listing,
// the usage text or an extraction), the flags of the unpacker run in progress, the open of a
// setup program that waits for it, and a close that has to wait until nothing is active.
#pragma once
#include <optional>
#include <string>

namespace quillon {

enum class RunKind { None, Listing, Usage, Extraction };

// What an open asked for leads to.
enum class OpenTurn {
    Now,           // nothing runs: open at once
    StopThenOpen,  // a listing or the usage text runs: it is stopped, the open follows it
    AfterRun,      // an extraction runs: it goes on to its end, the open follows it
};

// The flags of one unpacker run. Commands that come in through the run's message pump reach
// the run only through them: a close asks it to abort, the Close command or another open asks
// it to stop.
class RunFlags {
public:
    bool Running() const { return running_; }
    // The last run ended without a detected failure (and was not asked to end).
    bool LastRunOk() const { return lastRunOk_; }
    bool AbortAsked() const { return abort_; }
    bool StopAsked() const { return stop_; }
    bool EndAsked() const { return abort_ || stop_; }

    void AskAbort() { abort_ = true; }
    void AskStop() { stop_ = true; }

    // A run starts: false, and nothing changes, while another one runs. Clears the last result
    // and the asks: from here on a set flag means that this run was asked to end.
    bool Start();
    // The run is over; ok: it ended without a detected failure.
    void Finish(bool ok);

private:
    bool running_ = false;
    bool lastRunOk_ = false;
    bool abort_ = false;
    bool stop_ = false;
};

class RunState {
public:
    RunKind Kind() const { return kind_; }
    bool Busy() const { return kind_ != RunKind::None; }

    // A command begins its turn; false, and nothing changes, while another one has it.
    bool Begin(RunKind kind);
    // The command has returned.
    void End() { kind_ = RunKind::None; }

    // An open asked for. While a command runs the open waits for it, in the place of any open
    // that waited before (the last one asked wins); nothing is recorded when it can go now.
    OpenTurn AskOpen(const std::string& path);
    // The open that waited, taken once; none while a command still runs.
    std::optional<std::string> TakeWaitingOpen();
    // The window closes: what waited is not opened any more.
    void DropWaitingOpen() { waiting_.reset(); }

    RunFlags& Flags() { return flags_; }
    const RunFlags& Flags() const { return flags_; }

    // The window's messages are being handled by a pump inside a command (nesting counted).
    void EnterPump() { ++pumpDepth_; }
    void LeavePump() { --pumpDepth_; }

    // The window is asked to close (handlerDepth: the window's messages being handled now,
    // this one included). What waited to be opened never is. True when the window may go now;
    // otherwise the close waits until nothing is active.
    bool CloseNow(int handlerDepth);
    bool ClosePending() const { return closePending_; }
    // The close that waited, taken once nothing is active any more.
    bool TakeDueClose(int handlerDepth);

private:
    // Inside a run, a command, a pump or another handler of the window, the window and its
    // controls may still be in use further up the stack.
    bool CloseMustWait(int handlerDepth) const;

    RunKind kind_ = RunKind::None;
    std::optional<std::string> waiting_;
    RunFlags flags_;
    int pumpDepth_ = 0;
    bool closePending_ = false;
};

// Holds the turn of one command for its scope; converts to false when another command had it.
class RunTurn {
public:
    RunTurn(RunState& state, RunKind kind) : state_(state), mine_(state.Begin(kind)) {}
    ~RunTurn()
    {
        if (mine_) state_.End();
    }
    RunTurn(const RunTurn&) = delete;
    RunTurn& operator=(const RunTurn&) = delete;
    explicit operator bool() const { return mine_; }

private:
    RunState& state_;
    const bool mine_;
};

// Counts one pump for its scope.
class PumpScope {
public:
    explicit PumpScope(RunState& state) : state_(state) { state_.EnterPump(); }
    ~PumpScope() { state_.LeavePump(); }
    PumpScope(const PumpScope&) = delete;
    PumpScope& operator=(const PumpScope&) = delete;

private:
    RunState& state_;
};

}
