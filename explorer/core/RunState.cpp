#include "core/RunState.h"

namespace quillon {

bool RunFlags::Start()
{
    if (running_) return false;
    running_ = true;
    lastRunOk_ = false;
    abort_ = false;
    stop_ = false;
    return true;
}

void RunFlags::Finish(bool ok)
{
    running_ = false;
    lastRunOk_ = ok;
}

bool RunState::Begin(RunKind kind)
{
    if (Busy() || kind == RunKind::None) return false;
    kind_ = kind;
    return true;
}

OpenTurn RunState::AskOpen(const std::string& path)
{
    if (!Busy()) return OpenTurn::Now;
    waiting_ = path;
    return kind_ == RunKind::Extraction ? OpenTurn::AfterRun : OpenTurn::StopThenOpen;
}

std::optional<std::string> RunState::TakeWaitingOpen()
{
    if (Busy()) return std::nullopt;
    std::optional<std::string> next;
    next.swap(waiting_);
    return next;
}

bool RunState::CloseMustWait(int handlerDepth) const
{
    return flags_.Running() || Busy() || pumpDepth_ > 0 || handlerDepth > 1;
}

bool RunState::CloseNow(int handlerDepth)
{
    DropWaitingOpen();
    closePending_ = CloseMustWait(handlerDepth);
    return !closePending_;
}

bool RunState::TakeDueClose(int handlerDepth)
{
    if (!closePending_ || CloseMustWait(handlerDepth)) return false;
    closePending_ = false;
    return true;
}

}
