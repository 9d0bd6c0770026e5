#pragma once
#include <windows.h>
#include <shellapi.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/OptionBoxes.h"
#include "win/Dos.h"
#include "win/DropTarget.h"
#include "win/Handles.h"
#include "win/Global.h"
#include "win/LogBox.h"

// The option panel: one fixed-size window whose choices become one unpacker command.
class FrmMain {
public:
    FrmMain();
    ~FrmMain();
    FrmMain(const FrmMain&) = delete;
    FrmMain& operator=(const FrmMain&) = delete;

    // Creates the window and its controls, runs Form_Load and shows the window.
    bool Create(HINSTANCE instance, int show);
    HWND hwnd() const { return hwnd_; }

    // Key preview and dialog keys for a message of this window or its controls; true when handled.
    bool PreTranslate(MSG& m);

private:
    static LRESULT CALLBACK WndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
    bool PreviewKeys(MSG& m);
    void CreateControls();
    void AddToolTips();
    void DestroyToolTips();
    void OnCommand(int id, int code);
    void PumpMessages();
    bool OwnControl(HWND h) const { return h && h != hwnd_ && IsChild(hwnd_, h); }
    void RestoreFocus();

    void Form_Load();
    void Form_KeyDown(int keyCode, int shift);
    void Form_Unload();
    void QuitProgram();

    void OpCommand_Click(int index);
    void ChkOption_Click(int index);
    void ChkOther_Click(int index);
    void ChkRight_Click();
    void CmdBrowse_Click();
    void AllowFileDrag(IDataObject* Data, DWORD& Effect);
    void AcceptDroppedFile(IDataObject* Data, DWORD& Effect);
    void AcceptDroppedFile(HDROP drop);
    // The path box shows the setup program in double quotes; m_SetupPath holds it bare.
    void ShowSetupFile(const std::string& path);
    void RegisterDropTargets();
    void RevokeDropTargets();
    void CmdExe_Click();
    // Composes the command, logs it and runs it, the run button disabled meanwhile.
    void RunCommand(HWND exe);
    void CmdDefault_Click();
    void CmdAbout_Click();
    void CmdQuit_Click();
    void Dos_ReceiveOutputs(std::string& CommandOutputs, bool& IsExit);

    // A change made by code counts as a click: these change the state and raise the handler.
    void SelectOpCommand(int index);
    // Shows one option button selected, the only one of its group that the Tab key stops at.
    void ShowOpCommand(int index);
    void SetChkOption(int index, bool ticked);
    void SetChkOther(int index, bool ticked);
    void SetChkRight(bool ticked);
    // Shows a box ticked or not; true when that changed what it showed.
    bool SetTicked(int id, bool ticked);
    // Runs one click of the option boxes' rules on the boxes as they stand, with the panel's
    // dialogs as prompts, and shows the boxes the rules unticked.
    void ApplyOptionRules(const std::function<void(OptionTicks&, Prompts&)>& click);
    // The Explorer entry's verb key, below the caption, and what it is to name: this program.
    struct ShellEntry {
        std::string verbKey;
        std::string programFolder;
        std::string exeName;
    };
    ShellEntry ThisShellEntry() const;

    HWND Item(int id) const { return GetDlgItem(hwnd_, id); }
    bool Ticked(int id) const;
    std::string Text(int id) const { return WindowText(Item(id)); }
    std::string Caption() const { return WindowText(hwnd_); }

    HWND hwnd_ = nullptr;
    HINSTANCE instance_ = nullptr;
    // The balloon of each of the 16 controls that have one, in the order they are made.
    std::array<UniqueWindow, 16> tips_;

    std::unique_ptr<::Dos> Dos;
    std::string m_Command;
    // m_Options, m_Password, m_OutDir, m_CurDir, m_Extra, m_FileList and m_Mask.
    OptionBoxes options_;
    std::string m_SetupPath;
    bool m_Stop = false;

    LogBox log_;
    std::unique_ptr<DropTarget, ComRelease> dropTarget_;
    bool quitAfterRun_ = false;  // a quit came in during a run; it finishes once the run returned
    bool quitting_ = false;
    HWND lastFocus_ = nullptr;   // the control that had the focus when the window went inactive
};
