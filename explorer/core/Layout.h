// Arithmetic of the main window's layout: splitter panes, the parameter box, the start position.
#pragma once

namespace quillon {

constexpr int kDesignedWidth = 650;
constexpr int kDesignedHeight = 445;
constexpr int kMinWidth = 540;
constexpr int kMinHeight = 415;
constexpr int kSplitterBar = 7;
constexpr int kDesignedPercent = 65;
// The stored percent that means "log pane closed at the hot spot".
constexpr int kHotSpotClosedPercent = 99;

// Vertical extents inside a splitter of the given height.
struct PaneExtents {
    int upperHeight = 0;
    int barTop = 0;      // the bar spans barTop .. barTop + kSplitterBar when shown
    bool barShown = false;
    int lowerTop = 0;
    int lowerHeight = 0;
};

// percent: the upper pane's share of the height left after the bar (0..100).
// hotSpotClosed: the bar lies at the bottom and the lower pane gets nothing.
// lowerVisible false: the upper pane takes the whole height, no bar.
PaneExtents SplitPanes(int height, int percent, bool hotSpotClosed, bool lowerVisible);

// The percent that a bar dragged so that the upper pane is upperHeight high stands for.
int PercentFromUpper(int height, int upperHeight);

// The horizontal position of the extra-parameter box, from its label and the outer window width.
struct Span {
    int left = 0;
    int width = 0;
};
Span ParamBoxSpan(int labelLeft, int labelWidth, int outerWindowWidth);

// Top-left corner that centres a window with the given client size on the screen;
// halves are taken with the division rounding towards zero.
struct Point {
    int x = 0;
    int y = 0;
};
Point CenteredPosition(int screenWidth, int screenHeight, int clientWidth, int clientHeight);

// What a stored splitter percent starts the splitter with, and what the splitter stores back.
struct SplitterStart {
    int percent = kDesignedPercent;
    bool hotSpotClosed = false;
};
SplitterStart SplitterFromStored(int stored);
int StoredPercent(int percent, bool hotSpotClosed);

}
