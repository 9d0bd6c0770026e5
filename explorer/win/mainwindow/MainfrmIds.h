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

// Tool buttons and menu items share one command space; an item and its button keep their own
// identifiers so that the handlers can tell which one changed its state first.
enum CommandId : int {
    ID_TB_OPEN = 1001,
    ID_TB_CLOSE,
    ID_TB_SELECTALL,
    ID_TB_UNPACK,
    ID_TB_ONTOP,
    ID_TB_LOG,
    ID_TB_HELP,
    ID_TB_ABOUT,
    ID_TB_EXIT,

    ID_MENU_OPEN = 1101,
    ID_MENU_CLOSE,
    ID_MENU_UNPACK,
    ID_MENU_SELECTALL,
    ID_MENU_UNSELECT,
    ID_MENU_ONTOP,
    ID_MENU_RIGHTKEY,
    ID_MENU_LOG,
    ID_MENU_EXIT,

    ID_MENU_CLEARHISTORY = 1201,
    // The recent setup programs of HistoryMenu; the list may be configured long.
    ID_HISTORY_FIRST = 20000,
    ID_HISTORY_LAST = 29999,

    ID_R_COPY = 1301,
    ID_R_SELECTALL,
    ID_R_CLEANLOG,
    ID_R_LOGSAVEAS,
};

}
#endif
