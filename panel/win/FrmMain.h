#pragma once
#include <windows.h>
#include <shellapi.h>

#include <array>
#include <memory>
#include <string>

#include "win/Dos.h"
#include "win/DropTarget.h"
#include "win/LogBox.h"

// The option panel: one fixed-size window whose choices become one unpacker command.
class FrmMain {
public:
    FrmMain() = default;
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
    void CreateControls();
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
    void CmdDefault_Click();
    void CmdAbout_Click();
    void CmdQuit_Click();
    void Dos_ReceiveOutputs(std::string& CommandOutputs, bool& IsExit);

    // A change made by code counts as a click: these change the state and raise the handler.
    void SelectOpCommand(int index);
    void SetChkOption(int index, bool ticked);
    void SetChkOther(int index, bool ticked);
    void SetChkRight(bool ticked);
    // A prompt's answer judged: true when taken; a refused value is said in a message box and
    // becomes the cancelled form, so the caller unticks the box as after a cancel.
    bool TakeAnswer(std::string& value, const std::string& cancelled, const char* refusal);

    HWND Item(int id) const { return GetDlgItem(hwnd_, id); }
    bool Ticked(int id) const;
    std::string Text(int id) const;
    std::string Caption() const;
    std::string& Tag(int id);

    HWND hwnd_ = nullptr;
    HINSTANCE instance_ = nullptr;
    std::array<std::string, 64> tags_{};  // a free text slot per control, by identifier

    std::unique_ptr<::Dos> Dos;
    std::string m_Command;
    std::string m_Options;
    std::string m_Password;
    std::string m_OutDir;
    std::string m_CurDir;
    std::string m_Extra;
    std::string m_FileList;
    std::string m_Mask;
    std::string m_SetupPath;
    bool m_Stop = false;

    LogBox log_;
    std::unique_ptr<DropTarget, ComRelease> dropTarget_;
    bool quitAfterRun_ = false;  // a quit came in during a run; it finishes once the run returned
    bool quitting_ = false;
    HWND lastFocus_ = nullptr;   // the control that had the focus when the window went inactive
};
