// The one command at a time that runs the unpacker (a listing, the usage text or an
// extraction), and the open of a setup program that waits for it.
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

private:
    RunKind kind_ = RunKind::None;
    std::optional<std::string> waiting_;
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

}
