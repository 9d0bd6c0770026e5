#include <gtest/gtest.h>

#include "core/LogPace.h"

namespace {

TEST(LogPace, FirstWriteAtOnceThenAfterTheIntervalOrTwiceTheLastCost)
{
    struct Case {
        const char* name;
        uint32_t start, end;  // the last write; start == end == 0 with written false: none yet
        bool written;
        uint32_t now;
        bool due;
    };
    const Case cases[] = {
        {"nothing written yet", 0, 0, false, 5, true},
        {"cheap write, 199 ms ago", 1000, 1001, true, 1200, false},
        {"cheap write, 200 ms ago", 1000, 1001, true, 1201, true},
        {"write of 300 ms, 599 ms ago", 1000, 1300, true, 1899, false},
        {"write of 300 ms, 600 ms ago", 1000, 1300, true, 1900, true},
        {"write of 99 ms: the interval counts", 1000, 1099, true, 1298, false},
        {"write of 99 ms, 200 ms ago", 1000, 1099, true, 1299, true},
        {"tick count wrapped since", 0xFFFFFF00u, 0xFFFFFF10u, true, 0x000000E0u, true},
        {"tick count wrapped during the write", 0xFFFFFFF0u, 0x00000010u, true, 0x00000050u,
         false},
    };
    for (const Case& c : cases) {
        LogPace pace;
        if (c.written) pace.Wrote(c.start, c.end);
        EXPECT_EQ(pace.Due(c.now), c.due) << c.name;
    }
}

TEST(LogPace, AnEmptiedLogWritesItsNextOutputAtOnce)
{
    LogPace pace;
    pace.Wrote(1000, 3000);
    EXPECT_FALSE(pace.Due(4000));
    pace.Restart();
    EXPECT_TRUE(pace.Due(4000));
}

}
