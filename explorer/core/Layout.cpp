#include "core/Layout.h"

#include <algorithm>

namespace quillon {

PaneExtents SplitPanes(int height, int percent, bool hotSpotClosed, bool lowerVisible)
{
    PaneExtents e;
    height = std::max(height, 0);
    if (!lowerVisible) {
        e.upperHeight = height;
        return e;
    }
    const int room = std::max(height - kSplitterBar, 0);
    percent = std::clamp(percent, 0, 100);
    e.barShown = true;
    e.upperHeight = hotSpotClosed ? room : room * percent / 100;
    e.barTop = e.upperHeight;
    e.lowerTop = std::min(e.barTop + kSplitterBar, height);
    e.lowerHeight = height - e.lowerTop;
    return e;
}

int PercentFromUpper(int height, int upperHeight)
{
    const int room = height - kSplitterBar;
    if (room <= 0) return kDesignedPercent;
    upperHeight = std::clamp(upperHeight, 0, room);
    return (upperHeight * 100 + room / 2) / room;
}

Span ParamBoxSpan(int labelLeft, int labelWidth, int outerWindowWidth)
{
    Span s;
    s.left = labelLeft + labelWidth + 10;
    s.width = outerWindowWidth - s.left - 20;
    return s;
}

Point CenteredPosition(int screenWidth, int screenHeight, int clientWidth, int clientHeight)
{
    return {screenWidth / 2 - clientWidth / 2, screenHeight / 2 - clientHeight / 2};
}

SplitterStart SplitterFromStored(int stored)
{
    if (stored == kHotSpotClosedPercent) return {kDesignedPercent, true};
    return {std::clamp(stored, 0, 100), false};
}

int StoredPercent(int percent, bool hotSpotClosed)
{
    return hotSpotClosed ? kHotSpotClosedPercent : percent;
}

}
