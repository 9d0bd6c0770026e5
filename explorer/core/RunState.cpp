#include "core/RunState.h"

namespace quillon {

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

}
