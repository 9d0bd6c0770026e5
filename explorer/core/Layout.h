// Arithmetic of the main window's layout: every control's rectangle from the window's size and
// the splitter, the splitter's panes, the parameter box, the start position.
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

// The parameter label and box on the command panel, which lies below the list in the upper pane.
constexpr int kCommandPanelHeight = 25;
constexpr int kParamLabelLeft = 8;
constexpr int kParamLabelTop = 7;
constexpr int kParamBoxTop = 3;
// A combo box's height is that of the box with its list opened.
constexpr int kParamBoxDropHeight = 200;

// The horizontal position of the extra-parameter box, from its label and the outer window width:
// 10 to the right of the label, ending 20 short of the window's outer right edge.
struct Span {
    int left = 0;
    int width = 0;
};
Span ParamBoxSpan(int labelLeft, int labelWidth, int outerWindowWidth);

// A control's place in its parent's client area.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
inline bool operator==(const Rect& a, const Rect& b)
{
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

// What the main window's layout is made from.
struct LayoutInput {
    int clientWidth = 0;
    int clientHeight = 0;
    int outerWidth = 0; // the window's width with its frame
    int toolBarHeight = 0;   // the bars size themselves: the tool bar to its buttons,
    int statusBarHeight = 0; // the status bar to its font
    int percent = kDesignedPercent; // the splitter's upper share
    bool hotSpotClosed = false;
    bool lowerVisible = true;
    int labelWidth = 0; // the parameter label's caption as its font measures it
    int labelHeight = 0;
    // A listing leaves the list one pixel narrower than the client area, until the upper pane
    // next changes its size.
    bool narrowList = false;
};

// Every control's rectangle, each in its parent's client area: the splitter in the window, its
// panes in the splitter, the list and the command panel in the upper pane, the label and the
// box on the command panel, the log in the lower pane.
struct MainLayout {
    Rect splitter;
    Rect upperPane;
    Rect lowerPane;
    bool lowerShown = true;
    Rect list;
    Rect commandPanel;
    Rect label;
    Rect paramBox;
    Rect log;
};
MainLayout LayOutMainWindow(const LayoutInput& in);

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
