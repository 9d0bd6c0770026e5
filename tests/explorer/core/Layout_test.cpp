#include "core/Layout.h"

#include <gtest/gtest.h>

using namespace quillon;

TEST(Layout, SplitPanes)
{
    struct Row {
        const char* name;
        int height, percent;
        bool closed, lowerVisible;
        int upper, barTop, lowerTop, lowerHeight;
        bool barShown;
    };
    const Row rows[] = {
        {"designed 65 percent", 307, 65, false, true, 195, 195, 202, 105, true},
        {"half", 207, 50, false, true, 100, 100, 107, 100, true},
        {"all to the upper pane", 107, 100, false, true, 100, 100, 107, 0, true},
        {"nothing to the upper pane", 107, 0, false, true, 0, 0, 7, 100, true},
        {"hot spot closed: bar at the bottom", 307, 65, true, true, 300, 300, 307, 0, true},
        {"lower pane hidden: no bar", 307, 65, false, false, 307, 0, 0, 0, false},
        {"hidden wins over closed", 307, 65, true, false, 307, 0, 0, 0, false},
        {"smaller than the bar", 5, 65, false, true, 0, 0, 5, 0, true},
        {"percent above 100 is held at 100", 107, 140, false, true, 100, 100, 107, 0, true},
        {"negative height", -3, 65, false, true, 0, 0, 0, 0, true},
    };
    for (const Row& r : rows) {
        const PaneExtents e = SplitPanes(r.height, r.percent, r.closed, r.lowerVisible);
        EXPECT_EQ(e.upperHeight, r.upper) << r.name;
        EXPECT_EQ(e.barShown, r.barShown) << r.name;
        if (r.barShown) {
            EXPECT_EQ(e.barTop, r.barTop) << r.name;
            EXPECT_EQ(e.lowerTop, r.lowerTop) << r.name;
            EXPECT_EQ(e.lowerHeight, r.lowerHeight) << r.name;
        }
    }
}

TEST(Layout, DraggedBarGivesThePercentBack)
{
    for (int height : {100, 307, 555, 1000}) {
        for (int percent = 0; percent <= 100; percent += 5) {
            const PaneExtents e = SplitPanes(height, percent, false, true);
            const PaneExtents again = SplitPanes(height, PercentFromUpper(height, e.upperHeight), false, true);
            EXPECT_NEAR(again.upperHeight, e.upperHeight, 1) << "height " << height << " percent " << percent;
        }
    }
    EXPECT_EQ(PercentFromUpper(307, -50), 0);
    EXPECT_EQ(PercentFromUpper(307, 5000), 100);
    EXPECT_EQ(PercentFromUpper(3, 1), kDesignedPercent) << "no room: the designed share";
}

TEST(Layout, ParamBoxFollowsLabelAndOuterWidth)
{
    struct Row {
        const char* name;
        int labelLeft, labelWidth, outer, left, width;
    };
    const Row rows[] = {
        {"650 wide, label at 8 and 60 wide", 8, 60, 650, 78, 552},
        {"smallest window", 8, 60, 540, 78, 442},
        {"long English label", 8, 96, 800, 114, 666},
    };
    for (const Row& r : rows) {
        const Span s = ParamBoxSpan(r.labelLeft, r.labelWidth, r.outer);
        EXPECT_EQ(s.left, r.left) << r.name;
        EXPECT_EQ(s.width, r.width) << r.name;
    }
}

TEST(Layout, CentredPositionHalvesTowardsZero)
{
    struct Row {
        const char* name;
        int sw, sh, cw, ch, x, y;
    };
    const Row rows[] = {
        {"1024 by 768, designed client", 1024, 768, 634, 407, 512 - 317, 384 - 203},
        {"odd screen", 1023, 767, 634, 407, 511 - 317, 383 - 203},
        {"client larger than the screen", 640, 480, 1001, 901, 320 - 500, 240 - 450},
    };
    for (const Row& r : rows) {
        const Point p = CenteredPosition(r.sw, r.sh, r.cw, r.ch);
        EXPECT_EQ(p.x, r.x) << r.name;
        EXPECT_EQ(p.y, r.y) << r.name;
    }
}

TEST(Layout, StoredPercent99MeansClosedAtTheHotSpot)
{
    const SplitterStart closed = SplitterFromStored(99);
    EXPECT_TRUE(closed.hotSpotClosed);
    EXPECT_EQ(closed.percent, 65) << "reopening gives the designed share";
    const SplitterStart half = SplitterFromStored(50);
    EXPECT_FALSE(half.hotSpotClosed);
    EXPECT_EQ(half.percent, 50);
    EXPECT_EQ(SplitterFromStored(100).percent, 100);
    EXPECT_EQ(StoredPercent(65, true), 99);
    EXPECT_EQ(StoredPercent(40, false), 40);
}
