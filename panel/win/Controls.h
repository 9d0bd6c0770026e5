#pragma once

// Control identifiers of the option panel window.
enum ControlId : int {
    IDC_LABEL1 = 100,
    IDC_TXTFILE = 101,
    IDC_CMDBROWSE = 102,
    IDC_OPCOMMAND0 = 110,  // 110 to 113
    IDC_CHKOPTION0 = 120,  // 120 to 127
    IDC_CHKOTHER0 = 130,   // 130 and 131
    IDC_TXTOUTPUT = 140,
    IDC_CHKRIGHT = 141,
    IDC_CMDABOUT = 142,
    IDC_CMDDEFAULT = 143,
    IDC_CMDEXE = 144,
    IDC_CMDQUIT = 145,
    IDC_FRAME1 = 150,  // 150 to 153
};

// Resource identifier of the program's icon.
#define IDI_OSTREL 1

inline constexpr const char* kFrmMainClass = "FrmMain";
// The window's caption; read back from the window, it also titles the tool tips, the about box
// and the Explorer entry.
inline constexpr const char* kFrmMainCaption = "Vindral";
