#include "win/Global.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shlobj.h>

#include <memory>

#include "core/SetupFile.h"
#include "win/Handles.h"

void ClassesRootStore::WriteText(const std::string& keyPath, const std::string& valueName,
                                 const std::string& text)
{
    // KEY_QUERY_VALUE to KEY_CREATE_LINK: everything but delete and security.
    constexpr REGSAM kAccess = 0x3F;
    UniqueKey created;
    HKEY h = nullptr;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        kAccess, nullptr, &h, nullptr) == ERROR_SUCCESS)
        created.reset(h);
    UniqueKey opened;
    h = nullptr;
    if (RegOpenKeyA(HKEY_CLASSES_ROOT, keyPath.c_str(), &h) == ERROR_SUCCESS) opened.reset(h);
    if (!opened) return;
    RegSetValueExA(opened.get(), valueName.c_str(), 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
}

long ClassesRootStore::DeleteKey(const std::string& keyPath)
{
    return RegDeleteKeyA(HKEY_CLASSES_ROOT, keyPath.c_str());
}

bool ClassesRootStore::ReadDefault(const std::string& keyPath, size_t size, std::string& buffer)
{
    // Query access alone: an entry the user may read but not change still reads as set.
    HKEY h = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, keyPath.c_str(), 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS)
        return false;
    UniqueKey key(h);
    buffer.assign(size, ' ');
    DWORD type = 0;
    DWORD bytes = static_cast<DWORD>(size);
    return RegQueryValueExA(key.get(), "", nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()),
                            &bytes) == ERROR_SUCCESS;
}

namespace {

// An item identifier list from the shell, freed with the task allocator.
struct IdListFree {
    void operator()(ITEMIDLIST* p) const { CoTaskMemFree(p); }
};

}

std::string WindowText(HWND h)
{
    std::string s(static_cast<size_t>(GetWindowTextLengthA(h)) + 1, '\0');
    s.resize(static_cast<size_t>(GetWindowTextA(h, s.data(), static_cast<int>(s.size()))));
    return s;
}

void ScrollToBottom(HWND hwnd)
{
    SendMessageA(hwnd, WM_VSCROLL, SB_BOTTOM, 0);
}

void AppendLog(HWND edit, const std::string& text)
{
    // A position past the end stands for the end; asking the length would convert the whole text.
    constexpr LPARAM kPastTheEnd = 0x7FFFFFFF;
    SendMessageA(edit, EM_SETSEL, kPastTheEnd, kPastTheEnd);
    SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

HWND AddToolTip(HWND control, const std::string& text, int icon, const std::string& title,
                COLORREF background, COLORREF foreground)
{
    constexpr int kMaxTipWidth = 80;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    HWND tip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP | TTS_BALLOON,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, control,
                               nullptr, instance, nullptr);
    if (!tip) return nullptr;
    SetWindowPos(tip, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);

    TTTOOLINFOA ti{};
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ti.uFlags = TTF_SUBCLASS | TTF_TRANSPARENT;
    ti.hwnd = control;
    ti.uId = 0;
    GetClientRect(control, &ti.rect);
    ti.hinst = instance;
    std::string textCopy = text;
    ti.lpszText = textCopy.data();
    ti.lParam = 0;
    SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    SendMessageA(tip, TTM_SETMAXTIPWIDTH, 0, kMaxTipWidth);
    SendMessageA(tip, TTM_SETTIPBKCOLOR, background, 0);
    SendMessageA(tip, TTM_SETTIPTEXTCOLOR, foreground, 0);
    if (!title.empty())
        SendMessageA(tip, TTM_SETTITLEA, static_cast<WPARAM>(icon),
                     reinterpret_cast<LPARAM>(title.c_str()));
    return tip;
}

std::string BrowseForFolder(HWND owner, const std::string& title)
{
    BROWSEINFOA bi{};
    bi.hwndOwner = owner;
    bi.pidlRoot = nullptr;
    bi.pszDisplayName = nullptr;
    bi.lpszTitle = title.c_str();
    bi.ulFlags = BIF_RETURNONLYFSDIRS;
    bi.lpfn = nullptr;
    bi.lParam = 0;
    bi.iImage = 0;
    std::unique_ptr<ITEMIDLIST, IdListFree> list(SHBrowseForFolderA(&bi));
    if (!list) return std::string();
    std::string path(MAX_PATH, '\0');
    SHGetPathFromIDListA(list.get(), path.data());
    path.resize(path.find('\0'));
    return path;
}

std::string ShowOpenFileDialog(HWND owner, DWORD flags, const std::string& filter,
                               short& filterIndex, const std::string& title,
                               const std::string& defaultExt, const std::string& initialDir)
{
    constexpr size_t kBuffer = MAX_PATH + 1;
    std::string file(kBuffer, '\0');
    std::string fileTitle(kBuffer, '\0');
    // c_str() adds the second NUL that ends the list of pairs.
    const std::string pairs = MakeFilterString(filter) + '\0';

    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.hInstance = GetModuleHandleA(nullptr);
    ofn.lpstrFilter = pairs.c_str();
    ofn.lpstrCustomFilter = nullptr;
    ofn.nMaxCustFilter = 0;
    ofn.nFilterIndex = static_cast<DWORD>(static_cast<unsigned short>(filterIndex));
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(kBuffer);
    ofn.lpstrFileTitle = fileTitle.data();
    ofn.nMaxFileTitle = static_cast<DWORD>(kBuffer);
    ofn.lpstrInitialDir = initialDir.c_str();
    ofn.lpstrTitle = title.c_str();
    ofn.Flags = flags;
    ofn.nFileOffset = 0;
    ofn.nFileExtension = 0;
    ofn.lpstrDefExt = defaultExt.c_str();
    ofn.lCustData = 0;
    ofn.lpfnHook = nullptr;
    ofn.lpTemplateName = nullptr;
    if (GetOpenFileNameA(&ofn) != TRUE) return std::string();
    filterIndex = static_cast<short>(ofn.nFilterIndex);
    file.resize(file.find('\0'));
    return file;
}
