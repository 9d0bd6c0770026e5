// The main window's commands that open setup programs by dialog or by drop, and save the log.
#include "core/Commands.h"
#include "win/base/Files.h"
#include "win/base/WinText.h"
#include "win/language/LangUnit.h"
#include "win/mainwindow/Mainfrm.h"
#include "win/shell/Shell.h"

#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace quillon {

namespace {

using DropHandle = Owned<HDROP, DragFinish>;
using FileHandle = Owned<HANDLE, CloseHandle>;

// A file dialog's record over the window: the filter, and the name chosen into `name`.
OPENFILENAMEA FileDialogRecord(HWND owner, const std::string& filter, char (&name)[MAX_PATH])
{
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = name;
    ofn.nMaxFile = sizeof name;
    return ofn;
}

// Creates or replaces the file with these bytes.
void WriteWholeFile(const std::string& path, const std::string& bytes)
{
    FileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        file.release();
        throw std::runtime_error("Cannot create file \"" + path + "\". " + SystemMessage(GetLastError()));
    }
    DWORD written = 0;
    if (!bytes.empty() &&
        (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) || written != bytes.size()))
        throw std::runtime_error("Cannot write file \"" + path + "\". " + SystemMessage(GetLastError()));
}

}

void TFrmMain::tbOpenClick()
{
    const std::string title = LangText(TextId::OpenDialogTitle);
    const std::string filter = DialogFilter(LangText(TextId::OpenDialogFilter), AnsiLeadBytes());
    char name[MAX_PATH] = {};
    OPENFILENAMEA ofn = FileDialogRecord(Handle(), filter, name);
    ofn.lpstrTitle = title.c_str();
    ofn.Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
    if (!GetOpenFileNameA(&ofn)) return;
    const std::string full = FullPathName(name);
    OpenSetup(full.empty() ? name : full);
}

void TFrmMain::WMDropFiles(HDROP drop)
{
    const DropHandle files(drop);
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // Asked for its length first, each name arrives whole, however long.
        const UINT length = DragQueryFileA(drop, i, nullptr, 0);
        std::string name(static_cast<size_t>(length) + 1, '\0');
        const UINT copied = DragQueryFileA(drop, i, name.data(), length + 1);
        name.resize(std::min<size_t>(copied, strnlen(name.c_str(), name.size())));
        try {
            OpenSetup(name);
        } catch (const std::exception& e) {
            ShowExceptionMessage(Handle(), e.what());
        } catch (...) {
            ShowExceptionMessage(Handle(), "Unexpected error");
        }
    }
}

void TFrmMain::RLogSaveAsClick()
{
    const std::string filter = DialogFilter(LangText(TextId::LogFileFilter), AnsiLeadBytes());
    char name[MAX_PATH] = {};
    OPENFILENAMEA ofn = FileDialogRecord(Handle(), filter, name);
    ofn.lpstrDefExt = "log";
    // The save dialog's usual options: no question before an existing file is replaced.
    ofn.Flags = OFN_HIDEREADONLY | OFN_ENABLESIZING;
    if (!GetSaveFileNameA(&ofn)) return;
    // Output held back by a run in progress belongs to the log too.
    logPane.Flush();
    try {
        WriteWholeFile(name, LogFileText(WindowText(TxtLog)));
    } catch (const std::exception& e) {
        ShowExceptionMessage(Handle(), e.what());
    }
}

}
