#include "win/LogBox.h"

#include "win/Global.h"

void LogBox::Add(const std::string& text)
{
    pending_ += text;
    if (!written_ || GetTickCount() - lastWrite_ >= kInterval) Flush();
}

void LogBox::Flush()
{
    if (pending_.empty()) return;
    AppendLog(edit_, pending_);
    ScrollToBottom(edit_);
    pending_.clear();
    lastWrite_ = GetTickCount();
    written_ = true;
}
