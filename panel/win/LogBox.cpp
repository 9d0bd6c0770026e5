#include "win/LogBox.h"

#include "win/Global.h"

void LogBox::Add(const std::string& text)
{
    pending_ += text;
    if (pace_.Due(GetTickCount())) Flush();
}

void LogBox::Flush()
{
    if (pending_.empty()) return;
    const DWORD start = GetTickCount();
    AppendLog(edit_, pending_);
    ScrollToBottom(edit_);
    pending_.clear();
    pace_.Wrote(start, GetTickCount());
}
