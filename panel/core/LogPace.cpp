/*
 * Paces log writes by the end and cost of the last one.
 */
#include "core/LogPace.h"

#include <algorithm>

bool LogPace::Due(uint32_t now) const
{
    if (!written_) return true;
    // Unsigned subtraction survives a tick wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    return now - lastEnd_ >= std::max(kMinInterval, kCostFactor * lastCost_);
}

void LogPace::Wrote(uint32_t start, uint32_t end)
{
    written_ = true;
    lastEnd_ = end;
    lastCost_ = end - start;
}
