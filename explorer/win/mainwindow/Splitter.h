// Two panes one above the other with a draggable bar between them; the upper pane's share is
// held in percent, so it keeps its proportion when the window is resized. A hot spot in the
// middle of the bar closes the lower pane towards the bottom and opens it again. The splitter
// keeps the state and draws the bar; the window's layout places it and its panes (SplitPanes),
// told by onChange whenever the state changes.
#pragma once
#include "core/Layout.h"
#include "win/base/WinBase.h"

#include <functional>

namespace quillon {

// A plain container window. Notifications of its controls go on to `target`, so that the
// controls behave as if the main window were their parent.
class Pane : public WindowBase {
public:
    HWND Create(HWND parent, HWND target, int id);

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    HWND target_ = nullptr;
};

class Splitter : public WindowBase {
public:
    HWND Create(HWND parent, HWND target, int id);

    Pane& UpperLeft() { return upper_; }
    Pane& LowerRight() { return lower_; }

    void SetPercent(int percent);
    int Percent() const { return percent_; }

    // Puts the bar at the bottom, remembering the percent for HotSpotRestore.
    void HotSpotCollapse();
    void HotSpotRestore();
    bool HotSpotClosed() const { return closed_; }

    // A hidden lower pane leaves the whole splitter to the upper pane.
    void SetLowerVisible(bool visible);
    bool LowerVisible() const { return lowerVisible_; }

    // The percent, the hot spot or the lower pane's visibility changed: the panes want placing.
    std::function<void()> onChange;

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    RECT BarRect() const;
    RECT HotSpotRect() const;
    void Paint();
    void Changed();

    Pane upper_;
    Pane lower_;
    int percent_ = kDesignedPercent;
    bool closed_ = false;
    bool lowerVisible_ = true;
    bool dragging_ = false;
    int dragOffset_ = 0;
};

}
