/*
 * Starts a program, finds its windows and reads its controls from outside. Plain texts come by
 * message, but the toolbar, list column and status bar messages write to an address in the
 * control's own process; for those a Buffer is allocated there, its address is sent, and the
 * result is copied back with Read. The structures are read with this process's layout, so both
 * processes need the same bitness.
 */
#include "support/Remote.h"

#include <commctrl.h>
#include <tlhelp32.h>

#include <stdexcept>

namespace remote {

namespace {
struct Search {
    DWORD pid;
    const char* cls;
    HWND found;
};

BOOL CALLBACK VisitTop(HWND w, LPARAM lp)
{
    auto* s = reinterpret_cast<Search*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == s->pid && IsWindowVisible(w) && ClassName(w) == s->cls) {
        s->found = w;
        // Stops the enumeration at the first match.
        return FALSE;
    }
    return TRUE;
}

struct ChildSearch {
    const char* cls;
    std::vector<HWND>* out;
};

BOOL CALLBACK VisitChild(HWND w, LPARAM lp)
{
    auto* s = reinterpret_cast<ChildSearch*>(lp);
    if (ClassName(w) == s->cls) s->out->push_back(w);
    return TRUE;
}
}

Program::Program(const std::string& exe, const std::string& args, const char* windowClass, int seconds)
{
    // The quotes keep a path with blanks together as the program's first argument.
    std::string cmd = "\"" + exe + "\"" + (args.empty() ? "" : " " + args);
    const std::string folder = exe.substr(0, exe.find_last_of('\\'));
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    const DWORD t0 = GetTickCount();
    if (!CreateProcessA(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi))
        throw std::runtime_error("cannot start " + exe);
    CloseHandle(pi.hThread);
    process_ = pi.hProcess;
    pid_ = pi.dwProcessId;
    // Lets the program get through its start-up until it waits for input; the polling below then
    // looks for the window.
    WaitForInputIdle(process_, static_cast<DWORD>(seconds) * 1000);
    // Each round waits up to 5 ms, so 200 rounds make a second: with 20 seconds, 4000 rounds. The
    // wait is on the process, so one that has ended stops the search at once and window_ stays
    // null.
    for (int i = 0; i < seconds * 200 && !window_; ++i) {
        window_ = TopWindow(pid_, windowClass);
        if (!window_) {
            if (WaitForSingleObject(process_, 5) == WAIT_OBJECT_0) break;
        }
    }
    startMs_ = GetTickCount() - t0;
}

// Asks first and kills after 5 seconds; the second wait lets the kill take effect before the
// handle goes.
Program::~Program()
{
    if (!process_) return;
    if (!CloseAndWait(5000)) {
        TerminateProcess(process_, 99);
        WaitForSingleObject(process_, 5000);
    }
    CloseHandle(process_);
}

bool Program::CloseAndWait(DWORD ms)
{
    if (WaitForSingleObject(process_, 0) == WAIT_OBJECT_0) return true;
    // Without a window nothing is posted and this only waits.
    if (window_) PostMessageA(window_, WM_CLOSE, 0, 0);
    return WaitForSingleObject(process_, ms) == WAIT_OBJECT_0;
}

DWORD Program::ExitCode() const
{
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return code;
}

Buffer::Buffer(HANDLE process, size_t size) : process_(process)
{
    address_ = VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!address_) throw std::runtime_error("VirtualAllocEx failed");
}

// A release takes the size 0 and frees the whole allocation. The process handle is borrowed, so it
// must stay open for as long as the Buffer lives.
Buffer::~Buffer() { VirtualFreeEx(process_, address_, 0, MEM_RELEASE); }

void Buffer::Write(const void* data, size_t size, size_t offset) const
{
    SIZE_T done = 0;
    // A partial transfer counts as a failure as well.
    if (!WriteProcessMemory(process_, static_cast<char*>(address_) + offset, data, size, &done) || done != size)
        throw std::runtime_error("WriteProcessMemory failed");
}

void Buffer::Read(void* data, size_t size, size_t offset) const
{
    SIZE_T done = 0;
    if (!ReadProcessMemory(process_, static_cast<char*>(address_) + offset, data, size, &done) || done != size)
        throw std::runtime_error("ReadProcessMemory failed");
}

HWND TopWindow(DWORD pid, const char* className)
{
    Search s{pid, className, nullptr};
    EnumWindows(VisitTop, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

std::vector<HWND> FindDescendants(HWND parent, const char* className)
{
    std::vector<HWND> out;
    ChildSearch s{className, &out};
    EnumChildWindows(parent, VisitChild, reinterpret_cast<LPARAM>(&s));
    return out;
}

std::string ClassName(HWND w)
{
    char buf[256] = {};
    GetClassNameA(w, buf, sizeof buf);
    return buf;
}

std::string Text(HWND w)
{
    // WM_GETTEXT is carried across processes by the system.
    char buf[4096] = {};
    SendMessageA(w, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf));
    return buf;
}

RECT RectIn(HWND w, HWND relativeTo)
{
    RECT r;
    GetWindowRect(w, &r);
    // The two points are the rectangle's corners, left and top, then right and bottom, mapped from
    // the screen.
    MapWindowPoints(nullptr, relativeTo, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::vector<ToolButton> ToolButtons(HANDLE process, HWND toolbar)
{
    std::vector<ToolButton> out;
    const int count = static_cast<int>(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
    constexpr size_t kText = 1024;
    // One allocation holds the button structure with the text area right behind it, at offset
    // sizeof(TBBUTTON).
    Buffer buf(process, sizeof(TBBUTTON) + kText);
    for (int i = 0; i < count; ++i) {
        TBBUTTON b{};
        // A button that cannot be read is left out, so positions in the result can be lower than
        // the toolbar's.
        if (!SendMessageA(toolbar, TB_GETBUTTON, i, buf.Param())) continue;
        buf.Read(&b, sizeof b);
        ToolButton t;
        t.command = b.idCommand;
        t.style = b.fsStyle;
        t.state = b.fsState;
        t.image = b.iBitmap;
        if (!(b.fsStyle & BTNS_SEP)) {
            const char zero[kText] = {};
            // Clears the text of the button before.
            buf.Write(zero, kText, sizeof(TBBUTTON));
            const LRESULT n = SendMessageA(toolbar, TB_GETBUTTONTEXTA, b.idCommand,
                                           buf.Param() + static_cast<LPARAM>(sizeof(TBBUTTON)));
            // The message gives the length without the NUL, or -1 when there is no text; then the
            // text stays empty.
            if (n > 0 && static_cast<size_t>(n) < kText) {
                std::string text(static_cast<size_t>(n), '\0');
                buf.Read(text.data(), text.size(), sizeof(TBBUTTON));
                t.text = text;
            }
        }
        out.push_back(t);
    }
    return out;
}

std::vector<Column> ListColumns(HANDLE process, HWND listView)
{
    std::vector<Column> out;
    HWND header = reinterpret_cast<HWND>(SendMessageA(listView, LVM_GETHEADER, 0, 0));
    const int count = header ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    constexpr size_t kText = 1024;
    Buffer buf(process, sizeof(LVCOLUMNA) + kText);
    for (int i = 0; i < count; ++i) {
        LVCOLUMNA col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        // The pointer must hold in the other process, so it names the text area behind the
        // structure there.
        col.pszText = static_cast<char*>(buf.Address()) + sizeof(LVCOLUMNA);
        col.cchTextMax = kText;
        buf.Write(&col, sizeof col);
        const char zero[kText] = {};
        buf.Write(zero, kText, sizeof(LVCOLUMNA));
        if (!SendMessageA(listView, LVM_GETCOLUMNA, i, buf.Param())) continue;
        buf.Read(&col, sizeof col);
        char text[kText] = {};
        buf.Read(text, kText, sizeof(LVCOLUMNA));
        text[kText - 1] = '\0';
        out.push_back(Column{text, col.cx, col.fmt & LVCFMT_JUSTIFYMASK});
    }
    return out;
}

std::vector<int> StatusParts(HANDLE process, HWND statusBar)
{
    Buffer buf(process, 64 * sizeof(int));
    const int n = static_cast<int>(SendMessageA(statusBar, SB_GETPARTS, 64, buf.Param()));
    // A failed message gives no parts, not a negative size.
    std::vector<int> edges(static_cast<size_t>(n > 0 ? n : 0));
    if (!edges.empty()) buf.Read(edges.data(), edges.size() * sizeof(int));
    return edges;
}

std::string StatusText(HANDLE process, HWND statusBar, int part)
{
    // Wine counts characters in SB_GETTEXTLENGTHA, not bytes: read up to the NUL instead.
    constexpr size_t kMax = 1024;
    Buffer buf(process, kMax);
    std::string zeros(kMax, '\0');
    buf.Write(zeros.data(), kMax);
    SendMessageA(statusBar, SB_GETTEXTA, part, buf.Param());
    std::string text(kMax, '\0');
    // One byte less than the buffer, so the last byte of text stays NUL and the find below
    // succeeds even when the text fills the rest.
    buf.Read(text.data(), kMax - 1);
    text.resize(text.find('\0'));
    return text;
}

std::vector<DWORD> ChildrenNamed(DWORD pid, const char* name)
{
    std::vector<DWORD> found;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE) return found;
    PROCESSENTRY32 e{};
    e.dwSize = sizeof e;
    // Names are compared without regard to case.
    for (BOOL ok = Process32First(snap, &e); ok; ok = Process32Next(snap, &e))
        if (e.th32ParentProcessID == pid && lstrcmpiA(e.szExeFile, name) == 0) found.push_back(e.th32ProcessID);
    CloseHandle(snap);
    return found;
}

}
