#include "core/Layout.h"

#include <gtest/gtest.h>

#include <string>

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

namespace {

// The designed window on a typical display: 650 by 445 outside, 634 by 407 inside, a tool bar
// 55 high and a status bar 19 high, the label 60 by 12.
LayoutInput Designed()
{
    LayoutInput in;
    in.clientWidth = 634;
    in.clientHeight = 407;
    in.outerWidth = 650;
    in.toolBarHeight = 55;
    in.statusBarHeight = 19;
    in.labelWidth = 60;
    in.labelHeight = 12;
    return in;
}

std::string Text(const Rect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

}

TEST(Layout, EveryControlOfTheMainWindow)
{
    struct Row {
        const char* name;
        LayoutInput in;
        const char* splitter;
        const char* upper;
        const char* lower;
        bool lowerShown;
        const char* list;
        const char* panel;
        const char* label;
        const char* box;
        const char* log;
    };
    LayoutInput narrow = Designed();
    narrow.narrowList = true;
    LayoutInput hidden = Designed();
    hidden.lowerVisible = false;
    LayoutInput closed = Designed();
    closed.hotSpotClosed = true;
    LayoutInput half = Designed();
    half.percent = 50;
    LayoutInput tiny = Designed();
    tiny.clientHeight = 60;
    LayoutInput flat = Designed();
    flat.clientHeight = 55 + 19 + 7 + 20;
    flat.lowerVisible = false;
    LayoutInput english = Designed();
    english.outerWidth = 800;
    english.clientWidth = 784;
    english.labelWidth = 96;
    english.labelHeight = 14;
    const Row rows[] = {
        {"the designed window: the box at 78 and 552 wide, the list the upper pane less the command panel",
         Designed(), "0,55 634x333", "0,0 634x211", "0,218 634x115", true, "0,0 634x186", "0,186 634x25",
         "8,7 60x12", "78,3 552x200", "0,0 634x115"},
        {"after a listing the list is the client width minus 1", narrow, "0,55 634x333", "0,0 634x211",
         "0,218 634x115", true, "0,0 633x186", "0,186 634x25", "8,7 60x12", "78,3 552x200", "0,0 634x115"},
        {"the log hidden: the upper pane takes the splitter", hidden, "0,55 634x333", "0,0 634x333", "0,0 634x0",
         false, "0,0 634x308", "0,308 634x25", "8,7 60x12", "78,3 552x200", "0,0 634x0"},
        {"closed at the hot spot: the bar at the bottom", closed, "0,55 634x333", "0,0 634x326", "0,333 634x0",
         false, "0,0 634x301", "0,301 634x25", "8,7 60x12", "78,3 552x200", "0,0 634x0"},
        {"half and half", half, "0,55 634x333", "0,0 634x163", "0,170 634x163", true, "0,0 634x138",
         "0,138 634x25", "8,7 60x12", "78,3 552x200", "0,0 634x163"},
        {"a window lower than its bars", tiny, "0,55 634x0", "0,0 634x0", "0,0 634x0", true, "0,0 634x0",
         "0,0 634x0", "8,7 60x12", "78,3 552x200", "0,0 634x0"},
        {"an upper pane lower than the command panel", flat, "0,55 634x27", "0,0 634x27", "0,0 634x0", false,
         "0,0 634x2", "0,2 634x25", "8,7 60x12", "78,3 552x200", "0,0 634x0"},
        {"a wider window and a longer label", english, "0,55 784x333", "0,0 784x211", "0,218 784x115", true,
         "0,0 784x186", "0,186 784x25", "8,7 96x14", "114,3 666x200", "0,0 784x115"},
    };
    for (const Row& r : rows) {
        const MainLayout l = LayOutMainWindow(r.in);
        EXPECT_EQ(Text(l.splitter), r.splitter) << r.name;
        EXPECT_EQ(Text(l.upperPane), r.upper) << r.name;
        EXPECT_EQ(Text(l.lowerPane), r.lower) << r.name;
        EXPECT_EQ(l.lowerShown, r.lowerShown) << r.name;
        EXPECT_EQ(Text(l.list), r.list) << r.name;
        EXPECT_EQ(Text(l.commandPanel), r.panel) << r.name;
        EXPECT_EQ(Text(l.label), r.label) << r.name;
        EXPECT_EQ(Text(l.paramBox), r.box) << r.name;
        EXPECT_EQ(Text(l.log), r.log) << r.name;
    }
}
