// The main window of quillon: tool bar, file list, parameter box, log pane and status bar. The
// window keeps the handlers and wires its owners together: the file list, the log pane and the
// run state each keep their own state.
#pragma once
#include "core/Layout.h"
#include "core/RunState.h"
#include "core/Settings.h"
#include "win/base/WinBase.h"
#include "win/language/Font.h"
#include "win/list/FileList.h"
#include "win/log/LogPane.h"
#include "win/mainwindow/Splitter.h"

#include <windows.h>
#include <commctrl.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillon {

class TIniFile;
class TRecentFile;
// Frees the settings objects; defined beside the window's settings.
struct SettingsDeleter {
    void operator()(TIniFile* p) const;
    void operator()(TRecentFile* p) const;
};

// The plain captions of the five list columns (kColumnTexts), filled at start-up.
extern std::array<std::string, 5> ColumnCaptions;

// Makes the window topmost or normal without moving, sizing or activating it.
void SetTopMost(HWND window, bool on);

class TFrmMain : public WindowBase {
public:
    // programFolder: where Config.ini and the unpacker are looked for; empty: the running
    // program's own folder.
    explicit TFrmMain(std::string programFolder = {});
    ~TFrmMain() override;

    // Creates the window and runs FormCreate (including the open of a setup program named by
    // the first argument); the window is not shown yet. args are the program's arguments
    // without the program name.
    bool Create(const std::vector<std::string>& args);

    // Runs the window's pending messages, as the runner does while it waits for the unpacker.
    void ProcessMessages();
    // Key preview and short cuts; true when the message was consumed.
    bool PreTranslateMessage(MSG& msg);
    // The close asked for while a run or a handler was active, done once nothing is active.
    bool ClosePending() const { return runState_.ClosePending(); }
    void PerformPendingClose();
    // Closes the window as its title bar does.
    void Close();
    // First show; maximised when the window placement asked for it.
    void Show(int showCommand);
    bool StartMaximized() const { return startMaximized_; }

    // The state that the listing, the runner and the extraction share.
    const std::string& SetupPath() const { return setupPath_; }
    bool OpenDestDir() const { return openDestDir_; }
    void SetOpenDestDir(bool on) { openDestDir_ = on; }
    const std::string& ProgramFolder() const { return programFolder_; }
    const std::string& ExtraParams() const { return extraParams_; }
    std::int32_t HistoryParamMax() const { return historyParamMax_; }
    std::int32_t LogMaxLine() const { return logMaxLine_; }
    TRecentFile* FileHistory() const { return fileHistory_.get(); }

    // The owners of the window's state: the file list (rows, sort, selection), the log pane
    // and the run state (whose turn it is, the run's flags, the pump's depth, a close that waits).
    FileList& Files() { return fileList_; }
    LogPane& Log() { return logPane_; }
    RunState& Runs() { return runState_; }

    // The controls.
    HWND ToolBar() const { return toolBar_; }
    HWND StatusBar() const { return statusBar_; }
    // The Splitter and its two panes.
    quillon::Splitter& Panes() { return splitter_; }
    HWND ListView() const { return fileList_.Handle(); }
    Pane& CommandPanel() { return commandPanel_; }
    HWND LbParam() const { return lbParam_; }
    HWND CBParamList() const { return cbParamList_; }
    HWND TxtLog() const { return logPane_.Handle(); }
    HMENU PopupMenu() const { return popupMenu_.get(); }
    HMENU HistoryMenu() const { return historyMenu_.get(); }
    HMENU LogMenu() const { return logMenu_.get(); }

    // Check marks and pressed states, kept in step by the handlers.
    bool MenuChecked(int itemId) const;
    bool ButtonPressed(int buttonId) const;
    bool MenuLogChecked() const;
    bool UnpackEnabled() const;

    // The start and the end of the window.
    void FormCreate(const std::vector<std::string>& args);
    void FormCloseQuery();
    void FormClose();
    void FormResize();
    void FormKeyUp(WORD& key, unsigned shift);
    void WMDropFiles(HDROP drop);

    // Commands of the tool bar and the menus.
    void tbOpenClick();
    void tbCloseClick();
    void tbSelectAllClick();
    void tbUnpackClick();
    void tbOnTopClick();
    void tbLogClick();
    void tbHelpClick();
    void tbAboutClick();
    void tbExitClick();
    void MenuUnSelectClick();
    void MenuOnTopClick();
    void MenuRightKeyClick();
    void MenuLogClick();
    void MenuClearHistoryClick();
    void HistoryItemClick(int commandId);
    // FileHistory's OnItemClick: the chosen entry, already moved to the top.
    void OpenRecentFile(TRecentFile& sender, const std::string& FileName);
    void RCopyClick();
    void RSelectAllClick();
    void RCleanLogClick();
    void RLogSaveAsClick();

    // The list and the setup program.
    void ListViewChange();
    void ListViewColumnClick(int column);
    // The comparison of the list's sort: two items' data (row indices) and the clicked
    // column's index minus 1; calls: the system's comparisons (null: those of now).
    int CompareListItems(LPARAM row1, LPARAM row2, int parameter, const SortCalls* calls = nullptr);
    void ListViewSelectItem();
    LRESULT ListViewCustomDraw(NMLVCUSTOMDRAW& draw);
    void ListViewCustomDrawItem(NMLVCUSTOMDRAW& draw);
    void ListViewCustomDrawSubItem(NMLVCUSTOMDRAW& draw);
    void AttachSystemImageList();
    // Opens a setup program: at once when nothing runs; during a listing or the usage text
    // after stopping it; during an extraction once that has ended (noted in the log).
    void OpenSetup(const std::string& path);
    // Puts a setup program on top of the recent-file list.
    void AddToFileHistory(const std::string& path);
    void PrepareExtraParams();
    // Runs the unpacker and gives its transcript; loggedCommand is what the log shows after
    // TextId::Command (empty: the command itself).
    std::string RunUnpacker(const std::string& command, bool showInLog, const std::string& loggedCommand = std::string());

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void CreateControls();
    void CreateToolBar();
    void CreateMenus();

    // FormCreate's steps, in their order.
    void FindProgramFolder();
    void ApplyFont();
    void HandTextsToAboutBox();
    void ApplyCaptions();
    void CreateSettingsObjects();
    void ApplyFirstSettings();
    void PlaceWindow();
    void ApplyOnTop();
    void SetUpFileHistory();
    void FillParamHistory();
    void CheckShellMenuEntry();
    void AddColumns();
    void CaptionColumns();
    void AcceptDroppedFiles();
    void OpenFirstArgument(const std::vector<std::string>& args);

    // The one layout pass: every control's place from the window's size and the splitter.
    void LayoutControls();
    // The tool bar and the status bar take their own heights and the window's width.
    void SizeBars();

    // Every command of the tool bar, the menus and their short cuts; from: the control that sent it.
    bool OnCommand(int id, int code, HWND from);
    LRESULT OnNotify(NMHDR* hdr);
    void ShowContextMenu(HWND control, LPARAM pos);
    void OnClose();

    void SetMenuChecked(int itemId, bool on);
    void SetButtonPressed(int buttonId, bool on);
    // tbUnpack, then MenuUnpack after it.
    void SetUnpackEnabled(bool on);
    // Status bar: panel text, and the bar's WM_SETTEXT text (panel 0).
    void SetStatusPanel(int panel, const std::string& text);
    void SetStatusText(const std::string& text);
    void SetCaption(const std::string& text);

    void SaveSettings();

    // Runs a command that starts the unpacker in its turn (nothing while another one has it),
    // then opens what waited for it.
    void RunCommand(RunKind kind, const std::function<void()>& body);
    void ListSetup(const std::string& path);
    void Extract();
    void NoteOpenAfterExtraction(const std::string& path);

    std::string programFolderAt_;

    std::string setupPath_;
    bool openDestDir_ = false;
    std::string programFolder_;
    std::string extraParams_;
    std::int32_t historyParamMax_ = kDefaultHistoryMax;
    std::int32_t logMaxLine_ = FirstSettings{}.logMaxLine;
    std::unique_ptr<TIniFile, SettingsDeleter> configIni_;
    std::unique_ptr<TRecentFile, SettingsDeleter> fileHistory_;
    bool startMaximized_ = false;

    HWND toolBar_ = nullptr;
    HWND statusBar_ = nullptr;
    quillon::Splitter splitter_;
    Pane commandPanel_;
    HWND lbParam_ = nullptr;
    HWND cbParamList_ = nullptr;
    HIMAGELIST ilListView_ = nullptr; // the system's small-icon list; never destroyed here
    MenuHandle popupMenu_;
    MenuHandle historyMenu_;
    MenuHandle logMenu_;
    AccelHandle listKeys_;
    AccelHandle logKeys_;
    Font font_;
    Owned<HIMAGELIST, ImageList_Destroy> ilToolBar_;
    HWND lastFocus_ = nullptr;

    FileList fileList_;
    LogPane logPane_; // holds the unpacker's output back between writes to TxtLog
    RunState runState_;

    std::optional<MainLayout> laidOut_; // the last pass's places; none before the first
    bool listNarrowed_ = false; // a listing narrowed the list; see LayoutInput::narrowList
};

}
