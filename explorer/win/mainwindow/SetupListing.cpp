// Opening a setup program: the listing run, its rows in the file list, the usage text and the
// close command that empties the view again.
#include "win/mainwindow/Mainfrm.h"

#include "core/Listing.h"
#include "core/Program.h"
#include "win/base/AnsiText.h"
#include "win/base/Files.h"
#include "win/base/WinText.h"
#include "win/language/LangUnit.h"
#include "win/runner/Runner.h"
#include "win/shell/Shell.h"

#include <commctrl.h>

namespace quillon {

namespace {

// The log's word for an open that waits for the extraction (UTF-8): "extracting; opens once
// the extraction has ended: ".
const char kOpensAfterExtraction[] = "正在提取，提取结束后打开：";

// The main window as the runner sees it: the run state's flags, the log pane with its line
// limit, and the window's message pump.
class MainWindowHost : public RunnerHost {
public:
    MainWindowHost(RunFlags& flags, LogPane& log, int logMaxLine, std::function<void()> pump)
        : flags_(flags), log_(log), logMaxLine_(logMaxLine), pump_(std::move(pump))
    {
    }

    RunFlags& Flags() override { return flags_; }
    // What the log pane holds back is written before the window's messages are handled
    // (when due) and before a message box.
    void ProcessMessages() override
    {
        log_.FlushIfDue();
        pump_();
    }
    void AppendLog(const std::string& text) override { log_.Append(text); }
    void LogChunk(const std::string& chunk) override { log_.AppendChunk(chunk, logMaxLine_); }
    int LogLineCount() override { return log_.ShownLineCount(); }
    void ClearLog() override { log_.Clear(); }
    void ScrollLogToBottom() override { log_.ScrollToBottom(); }
    std::string Text(TextId id) override { return LangText(id); }
    void ShowMessage(const std::string& text, unsigned flags) override
    {
        log_.Flush();
        ShowMessageText(text, flags);
    }
    int LogMaxLine() override { return logMaxLine_; }

private:
    RunFlags& flags_;
    LogPane& log_;
    int logMaxLine_;
    std::function<void()> pump_;
};

void setScreenCursor(const char* cursor) { SetCursor(LoadCursorA(nullptr, cursor)); }

}

std::string TFrmMain::RunUnpacker(const std::string& command, bool showInLog, const std::string& loggedCommand)
{
    // A window that is closing starts no unpacker: the command takes it as an aborted run.
    if (runState_.ClosePending()) {
        runState_.Flags().AskAbort();
        return {};
    }
    MainWindowHost host(runState_.Flags(), logPane_, logMaxLine_, [this] { ProcessMessages(); });
    std::string transcript = quillon::RunUnpacker(host, command, showInLog, loggedCommand);
    logPane_.Flush();
    return transcript;
}

void TFrmMain::PrepareExtraParams()
{
    const std::string typed = WindowText(cbParamList_);
    std::vector<std::string> entries = ComboEntries(cbParamList_);

    ParamHistoryEdit edit;
    extraParams_ = quillon::PrepareExtraParams(typed, entries, AnsiLeadBytes(), &edit);
    if (edit.kind == ParamHistoryEdit::None) return;
    if (edit.kind == ParamHistoryEdit::Move) SendMessageA(cbParamList_, CB_DELETESTRING, static_cast<WPARAM>(edit.from), 0);
    const std::string& moved = entries[entries.size() > 1 ? 1 : 0];
    SendMessageA(cbParamList_, CB_INSERTSTRING, entries.size() > 1 ? 1 : 0, reinterpret_cast<LPARAM>(moved.c_str()));
    // Changing the list must not change what the user typed.
    SetWindowTextA(cbParamList_, typed.c_str());
}

void TFrmMain::OpenSetup(const std::string& path)
{
    switch (runState_.AskOpen(path)) {
    case OpenTurn::Now:
        break;
    case OpenTurn::StopThenOpen:
        runState_.Flags().AskStop();
        return;
    case OpenTurn::AfterRun:
        NoteOpenAfterExtraction(path);
        return;
    }
    RunCommand(RunKind::Listing, [this, &path] { ListSetup(path); });
}

void TFrmMain::NoteOpenAfterExtraction(const std::string& path)
{
    // The note follows what the extraction has printed so far.
    logPane_.AppendNote(AnsiFromUtf8(kOpensAfterExtraction) + path);
}

void TFrmMain::ListSetup(const std::string& path)
{
    const std::string unpackerPath = UnpackerPath(programFolder_);
    if (!FileExists(unpackerPath)) {
        ShowMessageText(LangText(TextId::UnpackerMissing), MB_ICONERROR);
        return;
    }
    setScreenCursor(IDC_WAIT);
    setupPath_ = path;
    AddToFileHistory(path);
    SetStatusText(LangText(TextId::Reading));
    PrepareExtraParams();

    // A path the system has no short form for (too long for one, say) is passed long, whole.
    const std::string shortForm = ShortPathName(path);
    const std::string shortPath = shortForm.empty() ? path : shortForm;
    const int userLang = GetUserDefaultLangID();
    const std::string command = ListingCommand(unpackerPath, CurrentLangId(), userLang, extraParams_, shortPath);
    const std::string logged =
        ListingCommand(unpackerPath, CurrentLangId(), userLang, MaskPasswordSwitches(extraParams_), shortPath);
    const std::string transcript = RunUnpacker(command, MenuLogChecked(), logged);
    // Cut short by the window's close, the Close command or another open: nothing of it shows,
    // and the view is left to whoever cut it.
    if (runState_.Flags().EndAsked()) return;

    const std::string usage = LangText(TextId::Usage);
    if (transcript.empty() || (!usage.empty() && transcript.find(usage) != std::string::npos)) {
        tbCloseClick();
        return;
    }
    SetCaption(std::string(kAppTitle) + " - " + path);

    const LeadBytes lead = AnsiLeadBytes();
    const ParsedListing parsed = ParseListing(transcript, LangText(TextId::ReadingFragment) + " " + shortPath, lead);
    if (parsed.hasFirstLine) SetStatusPanel(2, parsed.statusText);
    fileList_.Fill(parsed.fileLines, lead, LocaleDecimalSeparator(), ColumnCaptions);

    listNarrowed_ = true;
    LayoutControls();
    setScreenCursor(IDC_ARROW);
    SetStatusText(LangText(TextId::Ready));
}

void TFrmMain::tbHelpClick()
{
    RunCommand(RunKind::Usage, [this] {
        const std::string command =
            UsageCommand(UnpackerPath(programFolder_), CurrentLangId(), GetUserDefaultLangID());
        // A stopped or aborted run gives empty text: no part of a usage text is shown.
        const std::string transcript = RunUnpacker(command, false);
        if (transcript.empty()) return;
        const std::string text = UsageColumnsToTabs(transcript);
        MessageBoxA(Handle(), text.c_str(), LangText(TextId::HelpButton).c_str(), MB_OK | MB_ICONINFORMATION);
    });
}

void TFrmMain::tbCloseClick()
{
    runState_.Flags().AskStop();
    fileList_.ShowCaptions(ColumnCaptions);
    fileList_.Clear();
    ListViewChange();
    for (int panel = 0; panel < 3; ++panel) SetStatusPanel(panel, "");
    SetStatusText("");
    setScreenCursor(IDC_ARROW);
    SetCaption(kAppTitle);
    extraParams_.clear();
}

void TFrmMain::AttachSystemImageList()
{
    HIMAGELIST system = SystemSmallImageList();
    if (!system) return;
    ilListView_ = system;
    ImageList_SetBkColor(system, CLR_NONE);
}

}
