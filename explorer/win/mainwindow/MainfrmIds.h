// Control and command identifiers of the main window; the resource script reads the
// resource identifiers at the end.
#pragma once

#define IDI_QUILLON 1
#define IDB_TOOLBAR 2

#ifndef RC_INVOKED
namespace quillon {

enum ControlId : int {
    IDC_TOOLBAR = 100,
    IDC_STATUSBAR,
    IDC_SPLITTER,
    IDC_LISTVIEW,
    IDC_COMMANDPANEL,
    IDC_LBPARAM,
    IDC_CBPARAMLIST,
    IDC_TXTLOG,
};

// One identifier per command: a tool button and the menu item of the same command share it,
// and both reach the command's one handler.
enum CommandId : int {
    ID_OPEN = 1001, // tbOpen, MenuOpen
    ID_CLOSE,       // tbClose, MenuClose
    ID_SELECTALL,   // tbSelectAll, MenuSelectAll
    ID_UNPACK,      // tbUnpack, MenuUnpack
    ID_ONTOP,       // tbOnTop, MenuOnTop
    ID_LOG,         // tbLog, MenuLog
    ID_HELP,        // tbHelp
    ID_ABOUT,       // tbAbout
    ID_EXIT,        // tbExit, MenuExit
    ID_UNSELECT,    // MenuUnSelect
    ID_RIGHTKEY,    // MenuRightKey

    ID_CLEARHISTORY = 1201,
    // The recent setup programs of HistoryMenu; the list may be configured long.
    ID_HISTORY_FIRST = 20000,
    ID_HISTORY_LAST = 29999,

    ID_R_COPY = 1301,
    ID_R_SELECTALL,
    ID_R_CLEANLOG,
    ID_R_LOGSAVEAS,
};

// The clear-history item and its separator stay at the top of HistoryMenu: the newest entry
// comes after them.
constexpr int kFixedHistoryItems = 2;

}
#endif
