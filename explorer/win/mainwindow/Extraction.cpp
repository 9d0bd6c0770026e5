// The extraction command of the main window.
#include "win/mainwindow/Mainfrm.h"

#include <shlobj.h>
#include <shellapi.h>

#include "core/Extraction.h"
#include "core/Listing.h"
#include "win/base/AnsiText.h"
#include "win/base/Files.h"
#include "win/settings/ConfigIni.h"
#include "win/dialogs/FrmExtract.h"
#include "win/language/LangUnit.h"
#include "win/shell/Shell.h"

namespace quillon {

namespace {

// Creates the folder and every missing parent; a relative path counts from the current folder.
bool ForceFolder(const std::string& path)
{
    const std::string full = FullPathName(path);
    if (full.empty()) return false;
    const int rc = SHCreateDirectoryExA(nullptr, full.c_str(), nullptr);
    // An existing entry counts as success, but these codes can also stand for a plain file of that
    // name; FolderExists settles which it is.
    return (rc == ERROR_SUCCESS || rc == ERROR_ALREADY_EXISTS || rc == ERROR_FILE_EXISTS) && FolderExists(full);
}

}

void TFrmMain::tbUnpackClick()
{
    // RunCommand drops the click when a close is pending or no turn is granted, so Extract runs
    // only while it holds the turn.
    RunCommand(RunKind::Extraction, [this] { Extract(); });
}

void TFrmMain::Extract()
{
    const int selected = fileList_.SelectedCount();
    if (selected < 1) return;
    // With everything selected names stays empty and the command carries only the allItems flag.
    // With 3 of 10 items selected, the three captions are listed instead, after the check for
    // quotes.
    const bool allItems = selected == fileList_.Count();
    std::vector<std::string> names;
    if (!allItems) {
        names = fileList_.SelectedCaptions();
        // A double quote in a name would end its quoting and hand the rest to the unpacker as switches.
        if (const std::optional<std::size_t> bad = FindQuotedCaption(names)) {
            ShowMessageText(AnsiFromUtf8("\xE5\x90\x8D\xE7\xA7\xB0\xE4\xB8\xAD\xE5\x90\xAB\xE6\x9C\x89\xE5\x8F\x8C"
                                         "\xE5\xBC\x95\xE5\x8F\xB7\xE7\x9A\x84\xE9\xA1\xB9\xE7\x9B\xAE\xE6\x97\xA0"
                                         "\xE6\xB3\x95\xE6\x8F\x90\xE5\x8F\x96\xEF\xBC\x9A") + names[*bad],
                            MB_ICONERROR); // 名称中含有双引号的项目无法提取：
            return;
        }
    }

    const LeadBytes lead = AnsiLeadBytes();
    TFrmExtract dialog;
    IniStore* ini = configIni_.get();
    const int historyDirMax = ini ? ReadHistoryDirMax(*ini) : kHistoryDirMaxDefault;
    ExtractDialogData data;
    // data goes into the dialog and comes back changed; openDestDir_ and the history take over its
    // values only after OK.
    data.openDestDir = openDestDir_;
    if (ini) data.destinations = LoadDestinationHistory(*ini, historyDirMax, lead);
    data.destination = ProposedDestination(setupPath_, lead);

    std::string destination;
    if (dialog.ShowModal(Handle(), data) == TFrmExtract::kModalOk) {
        openDestDir_ = data.openDestDir;
        destination = data.destination;
        AddDestination(data.destinations, destination, lead);
        if (ini) SaveDirHistory(*ini, data.destinations, historyDirMax);
    }

    // Cancel leaves destination empty, so it ends here, as does OK with an empty folder. The
    // history has already been saved by now, even if the folder then cannot be made.
    if (destination.empty()) return;
    if (!FolderExists(destination) && !ForceFolder(destination)) return;

    const std::string unpackerPath = UnpackerPath(programFolder_);
    if (!FileExists(unpackerPath)) {
        ShowMessageText(LangText(TextId::UnpackerMissing), MB_ICONERROR);
        return;
    }
    PrepareExtraParams();
    SetStatusText(LangText(TextId::Extracting));

    ExtractCommandParts parts;
    parts.unpackerPath = unpackerPath;
    parts.shortDestination = ShortPathName(destination);
    parts.extraParams = extraParams_;
    parts.setupPath = setupPath_;
    // The language is passed on only when it differs from the user's default; otherwise languageId
    // keeps its initial value.
    if (CurrentLangId() != GetUserDefaultLangID()) parts.languageId = CurrentLangId();
    parts.allItems = allItems;
    parts.selectedCaptions = names;
    const std::string command = ComposeExtractCommand(parts);
    // The real command is already composed, so parts can be reused for a second text with the
    // password switches masked. Masking before the first ComposeExtractCommand would hand the
    // masked words to the unpacker.
    parts.extraParams = MaskPasswordSwitches(extraParams_);
    RunUnpacker(command, MenuLogChecked(), ComposeExtractCommand(parts));
    // Cut short by the window's close or the Close command: no folder is shown, no word says ready.
    if (runState_.Flags().EndAsked()) return;

    // The folder is shown only when the option is on and the run succeeded; the Ready text follows
    // either way.
    if (openDestDir_ && runState_.Flags().LastRunOk())
        ShellExecuteA(Handle(), "open", "Explorer.exe", ExplorerArgument(destination, lead).c_str(), nullptr,
                      SW_SHOWNORMAL);
    SetStatusText(LangText(TextId::Ready));
}

}
