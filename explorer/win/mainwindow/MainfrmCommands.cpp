// The main window's commands that open setup programs by dialog or by drop, and save the log.
#include "core/Commands.h"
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

std::string FullPathName(const std::string& name)
{
    char buf[MAX_PATH];
    const DWORD n = GetFullPathNameA(name.c_str(), sizeof buf, buf, nullptr);
    if (n == 0 || n >= sizeof buf) return name;
    return std::string(buf, n);
}

std::string SystemMessage(DWORD code)
{
    char* text = nullptr;
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string s = n ? std::string(text, n) : "Error " + std::to_string(code);
    if (text) LocalFree(text);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ' || s.back() == '.')) s.pop_back();
    return s;
}

std::string WindowText(HWND w)
{
    std::string s(static_cast<size_t>(GetWindowTextLengthA(w)) + 1, '\0');
    s.resize(static_cast<size_t>(GetWindowTextA(w, s.data(), static_cast<int>(s.size()))));
    return s;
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
    const std::string title = LangText(148);
    const std::string filter = DialogFilter(LangText(149), AnsiLeadBytes());
    char name[MAX_PATH] = {};
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = Handle();
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = name;
    ofn.nMaxFile = sizeof name;
    ofn.lpstrTitle = title.c_str();
    ofn.Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
    if (!GetOpenFileNameA(&ofn)) return;
    OpenSetup(FullPathName(name));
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
    const std::string filter = DialogFilter(LangText(147), AnsiLeadBytes());
    char name[MAX_PATH] = {};
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = Handle();
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = name;
    ofn.nMaxFile = sizeof name;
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
