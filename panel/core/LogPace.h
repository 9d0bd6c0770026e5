#pragma once
#include <cstdint>

// When the log writes out the output gathered since its last write. A write to a shown text box
// costs a fixed time and, under Wine, more the more text the box already holds, so output that
// streams in is written in few, large pieces: the first at once, each later one when the last
// write is older than kMinInterval and than twice what that write cost. Writing then takes at
// most a third of the time while the output streams, and a long output needs only a few writes.
class LogPace {
public:
    static constexpr uint32_t kMinInterval = 200;  // ms
    static constexpr uint32_t kCostFactor = 2;

    // Whether gathered output is to be written now; times are millisecond ticks, which may wrap.
    bool Due(uint32_t now) const;
    // A write ran from start to end.
    void Wrote(uint32_t start, uint32_t end);
    // The log was emptied: the next write costs little again.
    void Restart() { *this = LogPace(); }

private:
    bool written_ = false;
    uint32_t lastEnd_ = 0;
    uint32_t lastCost_ = 0;
};
