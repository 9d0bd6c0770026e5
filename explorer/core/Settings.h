// What the main window reads from Config.ini at start-up and writes back when it closes.
#pragma once
#include "core/IniValues.h"
#include "core/Layout.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace quillon {

inline constexpr char kConfigSection[] = "Config";
inline constexpr char kHistoryParamSection[] = "HistoryParam";
inline constexpr int kDefaultHistoryMax = 10;
// Widths of the five list columns as the list is built.
inline constexpr std::array<int, 5> kDesignedColumnWidths = {120, 60, 90, 110, 130};

// The first keys of section Config; the defaults are those of a missing file.
struct FirstSettings {
    bool isOnTop = false;
    bool isOpenDestDir = false;
    bool logVisible = true;
    std::int32_t logMaxLine = 1000;
    std::int32_t logPanelHeight = kDesignedPercent;
};
FirstSettings ReadStartSettings(const IniStore& ini);

// Where the window starts. maximised: nothing else applies. resize false: the window keeps
// its designed size and is only moved.
struct Placement {
    bool maximised = false;
    bool resize = false;
    int left = 0;
    int top = 0;
    int width = kDesignedWidth;
    int height = kDesignedHeight;
};

// The off-screen test on the window's outer edges: a window wholly left of or above the
// screen, or whose left or top edge lies within the last 20 pixels of it or beyond, goes back
// to the centred position on that axis only.
Point KeepOnScreen(int left, int top, int width, int height, int screenWidth, int screenHeight, Point centred);

// The stored placement. clientWidth and clientHeight are the window's client size as designed,
// before any stored size; the screen is the primary screen. A stored size below the window's
// smallest size gives the smallest size, which is what the window takes.
Placement ReadPlacement(const IniStore& ini, int screenWidth, int screenHeight, int clientWidth, int clientHeight);

// The list of the extra-parameter box: item 0 is the empty text, the entries follow newest first.
class ParamList {
public:
    virtual ~ParamList() = default;
    virtual int Count() const = 0;
    virtual std::string Item(int index) const = 0;
    // The box's exact-match search, which ignores letter case.
    virtual bool Holds(const std::string& text) const = 0;
    virtual void Append(const std::string& text) = 0;
};

int ReadHistoryParamMax(const IniStore& ini);
// Keys "0" to max - 1 of HistoryParam, in order; empty values and those already listed are
// skipped.
void LoadParamHistory(const IniStore& ini, int max, ParamList& list);
// Erases HistoryParam, then writes the entries from item 1 on under keys "0", "1", ..., leaving
// out those that hold a password (HoldsPasswordSwitch), and stops once max are written: the
// newest entry that may be stored is written even when max is below 1.
void StoreParamHistory(IniStore& ini, const ParamList& list, int max);

std::string ColumnWidthKey(int column);
int StoredColumnWidth(const IniStore& ini, int column, int def);

// The window's state when it closes.
struct ClosingState {
    bool isOnTop = false;
    bool isOpenDestDir = false;
    bool logVisible = true;
    int logPanelHeight = kDesignedPercent;
    bool maximised = false;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::array<int, 5> columnWidths = kDesignedColumnWidths;
};

// Writes section Config, the recent-file list (saveFileHistory), the parameter history and the
// column widths, in that order. The first error ends the saving without a word; the keys after
// it keep what the file held. True when everything was written.
bool WriteSettings(IniStore& ini, const ClosingState& state, const std::function<void()>& saveFileHistory,
                   const ParamList& params, int historyParamMax);

}
