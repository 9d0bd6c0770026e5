// How the runner waits on the unpacker's pipe: when it looks, reads, lets the window's messages
// through, spins, sleeps, asks whether the unpacker has ended and whether the run was asked to
// end. The runner asks for the next action, does it and answers what it found; the policy
// itself touches nothing.
#pragma once
#include <cstdint>

namespace quillon {

class PipeWait {
public:
    enum class Action {
        Look,       // count the bytes waiting in the pipe; answer Looked
        Pump,       // handle the window's pending messages
        Read,       // read what waits, at most one buffer; answer ReadGot
        Spin,       // give the rest of the time slice away
        Sleep1,     // sleep 1 ms
        Sleep100,   // sleep 100 ms: the unpacker is silent
        CheckExit,  // whether the unpacker has ended; answer Exited
        CheckAsked, // whether the run was asked to end (a close, a stop); answer Asked
        Stop,       // leave the loop: the run was asked to end
        Drained,    // leave the loop: the unpacker has ended and the pipe is empty
    };

    struct Timing {
        // Right after a read the pipe is often empty only until the unpacker's next write: look
        // again at once for a moment, then after a millisecond a few times, before the pipe
        // counts as idle.
        std::int64_t spinMicroseconds = 1000;
        int busyChecks = 10;
        // A starting unpacker writes soon: the pipe is looked at every millisecond for a while first.
        int startChecks = 100;
        // Pending window messages are handled before a read, but not again within this time: a
        // check of the queue costs as much as the read itself under Wine.
        std::int64_t messageIntervalMicroseconds = 5000;
    };

    PipeWait() : PipeWait(Timing{}) {}
    explicit PipeWait(const Timing& timing);

    // The next action; now is this moment in microseconds on any steady clock.
    Action Next(std::int64_t now);

    // The answers: the bytes waiting in the pipe, the bytes one read took, whether the
    // unpacker has ended (also when its end cannot be asked for), whether the run was asked to end.
    void Looked(std::uint32_t bytes);
    void ReadGot(std::uint32_t bytes);
    void Exited(bool ended);
    void Asked(bool endAsked);

private:
    enum class Phase {
        TurnStart,   // a new turn of the loop
        Looking,     // Look asked, Looked not yet answered
        Deciding,    // the pipe's bytes are known
        Pumped,      // the messages before a read have been handled
        Reading,     // Read asked, ReadGot not yet answered
        IdlePump,    // slept because the unpacker is silent: the messages follow
        TurnEnd,     // the pipe was read or waited on
        ExitAsked,   // CheckExit asked
        AskEnd,      // the exit is known: whether the run was asked to end comes next
        EndAsked,    // CheckAsked asked
        AfterAsked,  // not asked to end
        FinalLook,   // the unpacker has ended: the pipe is looked at once more
        TurnOver,    // the loop goes on while the unpacker runs or bytes wait
        Stopped,
        Done,
    };

    Action Decide(std::int64_t now);
    bool Spinning(std::int64_t now);

    Timing timing_;
    Phase phase_ = Phase::TurnStart;
    std::uint32_t waiting_ = 0;
    // Bytes the last look counted and no read has taken yet: while some are left, asking the
    // pipe and the exit code again would tell the loop nothing new.
    std::uint32_t backlog_ = 0;
    bool exited_ = false;
    int busyChecks_;
    bool spinBegun_ = false;       // the look-again-at-once spell after a read has begun
    std::int64_t spinEnd_ = 0;
    bool messagesSeen_ = false;    // the messages have been handled before a read once
    std::int64_t messagesDue_ = 0; // and are handled again from this moment on
};

}
