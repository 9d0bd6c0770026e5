#include "core/Settings.h"

#include "core/Listing.h"

#include <algorithm>

namespace quillon {

namespace {
constexpr int kScreenMargin = 20;
}

FirstSettings ReadStartSettings(const IniStore& ini)
{
    FirstSettings s;
    s.isOnTop = ini.ReadBool(kConfigSection, "IsOnTop", s.isOnTop);
    s.isOpenDestDir = ini.ReadBool(kConfigSection, "IsOpenDestDir", s.isOpenDestDir);
    s.logVisible = ini.ReadBool(kConfigSection, "LogVisible", s.logVisible);
    s.logMaxLine = ini.ReadInteger(kConfigSection, "LogMaxLine", s.logMaxLine);
    s.logPanelHeight = ini.ReadInteger(kConfigSection, "LogPanelHeight", s.logPanelHeight);
    return s;
}

Point KeepOnScreen(int left, int top, int width, int height, int screenWidth, int screenHeight, Point centred)
{
    // Sums in 64 bits: the stored values may be anything a 32-bit integer holds.
    const long long l = left, t = top;
    if (l < kScreenMargin && l + width < 0) left = centred.x;
    if (t < kScreenMargin && t + height < 0) top = centred.y;
    if (left > screenWidth - kScreenMargin) left = centred.x;
    if (top > screenHeight - kScreenMargin) top = centred.y;
    return {left, top};
}

Placement ReadPlacement(const IniStore& ini, int screenWidth, int screenHeight, int clientWidth, int clientHeight)
{
    Placement p;
    const Point centred = CenteredPosition(screenWidth, screenHeight, clientWidth, clientHeight);
    if (ini.ReadBool(kConfigSection, "WindowState", false)) {
        p.maximised = true;
        return p;
    }
    p.left = centred.x;
    p.top = centred.y;
    if (!ini.FileExists()) return p;

    p.resize = true;
    p.left = ini.ReadInteger(kConfigSection, "Left", centred.x);
    p.top = ini.ReadInteger(kConfigSection, "Top", centred.y);
    p.width = std::max(ini.ReadInteger(kConfigSection, "Width", kMinWidth), kMinWidth);
    p.height = std::max(ini.ReadInteger(kConfigSection, "height", kMinHeight), kMinHeight);
    const Point on = KeepOnScreen(p.left, p.top, p.width, p.height, screenWidth, screenHeight, centred);
    p.left = on.x;
    p.top = on.y;
    return p;
}

int ReadHistoryParamMax(const IniStore& ini)
{
    return ini.ReadInteger(kConfigSection, "HistoryParamMax", kDefaultHistoryMax);
}

void LoadParamHistory(const IniStore& ini, int max, ParamList& list)
{
    for (int key : HistoryKeys(ini, kHistoryParamSection, max)) {
        const std::string value = ini.ReadString(kHistoryParamSection, std::to_string(key), "");
        if (value.empty() || list.Holds(value)) continue;
        list.Append(value);
    }
}

void StoreParamHistory(IniStore& ini, const ParamList& list, int max)
{
    ini.EraseSection(kHistoryParamSection);
    int written = 0;
    for (int i = 1; i < list.Count(); ++i) {
        const std::string item = list.Item(i);
        // A password stays in the box for the session, never in the file.
        if (HoldsPasswordSwitch(item)) continue;
        ini.WriteString(kHistoryParamSection, std::to_string(written), item);
        if (++written >= max) break;
    }
}

std::string ColumnWidthKey(int column) { return "Column" + std::to_string(column) + "Width"; }

int StoredColumnWidth(const IniStore& ini, int column, int def)
{
    return ini.ReadInteger(kConfigSection, ColumnWidthKey(column), def);
}

bool WriteSettings(IniStore& ini, const ClosingState& state, const std::function<void()>& saveFileHistory,
                   const ParamList& params, int historyParamMax)
{
    try {
        ini.WriteBool(kConfigSection, "IsOnTop", state.isOnTop);
        ini.WriteBool(kConfigSection, "IsOpenDestDir", state.isOpenDestDir);
        ini.WriteBool(kConfigSection, "LogVisible", state.logVisible);
        ini.WriteInteger(kConfigSection, "LogPanelHeight", state.logPanelHeight);
        if (state.maximised) {
            ini.WriteBool(kConfigSection, "WindowState", true);
        } else {
            ini.WriteBool(kConfigSection, "WindowState", false);
            ini.WriteInteger(kConfigSection, "Left", state.left);
            ini.WriteInteger(kConfigSection, "Top", state.top);
            ini.WriteInteger(kConfigSection, "Width", state.width);
            ini.WriteInteger(kConfigSection, "height", state.height);
        }
        if (saveFileHistory) saveFileHistory();
        StoreParamHistory(ini, params, historyParamMax);
        for (int i = 0; i < static_cast<int>(state.columnWidths.size()); ++i)
            ini.WriteInteger(kConfigSection, ColumnWidthKey(i), state.columnWidths[static_cast<size_t>(i)]);
        return true;
    } catch (...) {
        return false;
    }
}

}
