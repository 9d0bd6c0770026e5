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

MainLayout LayOutMainWindow(const LayoutInput& in)
{
    MainLayout l;
    const int top = in.toolBarHeight;
    const int bottom = in.clientHeight - in.statusBarHeight;
    l.splitter = {0, top, in.clientWidth, bottom > top ? bottom - top : 0};

    const PaneExtents e = SplitPanes(l.splitter.height, in.percent, in.hotSpotClosed, in.lowerVisible);
    l.upperPane = {0, 0, l.splitter.width, e.upperHeight};
    l.lowerPane = {0, e.lowerTop, l.splitter.width, e.lowerHeight};
    l.lowerShown = in.lowerVisible && !in.hotSpotClosed;

    const int listHeight = std::max(e.upperHeight - kCommandPanelHeight, 0);
    l.list = {0, 0, in.narrowList ? in.clientWidth - 1 : l.upperPane.width, listHeight};
    l.commandPanel = {0, listHeight, l.upperPane.width, e.upperHeight - listHeight};

    l.label = {kParamLabelLeft, kParamLabelTop, in.labelWidth, in.labelHeight};
    const Span box = ParamBoxSpan(kParamLabelLeft, in.labelWidth, in.outerWidth);
    l.paramBox = {box.left, kParamBoxTop, box.width, kParamBoxDropHeight};

    l.log = {0, 0, l.lowerPane.width, l.lowerPane.height};
    return l;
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
