#include "core/PipeWait.h"

namespace quillon {

PipeWait::PipeWait(const Timing& timing) : timing_(timing), busyChecks_(timing.startChecks) {}

void PipeWait::Looked(std::uint32_t bytes)
{
    if (phase_ == Phase::Looking) {
        waiting_ = bytes;
        phase_ = Phase::Deciding;
    } else if (phase_ == Phase::FinalLook) {
        waiting_ = bytes;
        phase_ = Phase::TurnOver;
    }
}

void PipeWait::ReadGot(std::uint32_t bytes)
{
    if (phase_ != Phase::Reading) return;
    backlog_ = bytes > 0 && waiting_ > bytes ? waiting_ - bytes : 0;
    phase_ = Phase::TurnEnd;
}

void PipeWait::Exited(bool ended)
{
    if (phase_ != Phase::ExitAsked) return;
    exited_ = ended;
    phase_ = Phase::AskEnd;
}

void PipeWait::Asked(bool endAsked)
{
    if (phase_ != Phase::EndAsked) return;
    phase_ = endAsked ? Phase::Stopped : Phase::AfterAsked;
}

bool PipeWait::Spinning(std::int64_t now)
{
    if (!spinBegun_) {
        spinBegun_ = true;
        spinEnd_ = now + timing_.spinMicroseconds;
    }
    return now < spinEnd_;
}

PipeWait::Action PipeWait::Decide(std::int64_t now)
{
    if (waiting_ > 0) {
        busyChecks_ = timing_.busyChecks;
        spinBegun_ = false;
        if (!messagesSeen_ || now >= messagesDue_) {
            messagesSeen_ = true;
            phase_ = Phase::Pumped;
            return Action::Pump;
        }
        phase_ = Phase::Reading;
        return Action::Read;
    }
    if (busyChecks_ == timing_.busyChecks && Spinning(now)) {
        phase_ = Phase::TurnEnd;
        return Action::Spin;
    }
    if (busyChecks_ > 0) {
        --busyChecks_;
        phase_ = Phase::TurnEnd;
        return Action::Sleep1;
    }
    phase_ = Phase::IdlePump;
    return Action::Sleep100;
}

PipeWait::Action PipeWait::Next(std::int64_t now)
{
    for (;;) {
        switch (phase_) {
        case Phase::TurnStart:
            if (backlog_ == 0) {
                phase_ = Phase::Looking;
                return Action::Look;
            }
            waiting_ = backlog_;
            phase_ = Phase::Deciding;
            break;
        case Phase::Looking:
        case Phase::FinalLook:
            return Action::Look;
        case Phase::Deciding:
            return Decide(now);
        case Phase::Pumped:
            messagesDue_ = now + timing_.messageIntervalMicroseconds;
            phase_ = Phase::Reading;
            return Action::Read;
        case Phase::Reading:
            return Action::Read;
        case Phase::IdlePump:
            // A silent unpacker must not keep a close or a stop from reaching the run.
            phase_ = Phase::TurnEnd;
            return Action::Pump;
        case Phase::TurnEnd:
            // While bytes come the loop goes on whatever the exit code says: it is asked only
            // when the pipe was found empty, and once the unpacker has ended it stays ended.
            if (waiting_ == 0 && !exited_) {
                phase_ = Phase::ExitAsked;
                return Action::CheckExit;
            }
            phase_ = Phase::AskEnd;
            break;
        case Phase::ExitAsked:
            return Action::CheckExit;
        case Phase::AskEnd:
        case Phase::EndAsked:
            phase_ = Phase::EndAsked;
            return Action::CheckAsked;
        case Phase::AfterAsked:
            if (exited_ && backlog_ == 0) {
                // Output written just before the end is still read.
                phase_ = Phase::FinalLook;
                return Action::Look;
            }
            phase_ = Phase::TurnOver;
            break;
        case Phase::TurnOver:
            if (!exited_ || waiting_ > 0) {
                phase_ = Phase::TurnStart;
                break;
            }
            phase_ = Phase::Done;
            return Action::Drained;
        case Phase::Stopped:
            return Action::Stop;
        case Phase::Done:
            return Action::Drained;
        }
    }
}

}
