#include "support/Panel.h"

#include "win/Controls.h"

#include <gtest/gtest.h>

#include <cstdio>

Panel::Panel(const TestFolder& folder, const std::string& arguments)
{
    if (!folder.AddProgram()) return;
    std::string line = "\"" + folder.path() + "ostrel.exe\"";
    if (!arguments.empty()) line += " " + arguments;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // Under a loaded Wine a process creation has been seen to fail now and then, before the
    // program could show anything: the start is tried again, and the failure said.
    constexpr int kStarts = 3;
    bool started = false;
    DWORD error = 0;
    for (int attempt = 0; attempt < kStarts && !started; ++attempt) {
        if (attempt > 0) Sleep(200);
        started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                 folder.path().c_str(), &si, &pi) != FALSE;
        if (!started) {
            error = GetLastError();
            fprintf(stderr, "starting the panel failed (error %lu)\n", error);
        }
    }
    if (!started) {
        ADD_FAILURE() << "the panel did not start (error " << error << "): " << line;
        return;
    }
    process_.reset(pi.hProcess);
    CloseHandle(pi.hThread);
    pid_ = pi.dwProcessId;
    if (!WaitFor([&] { return (window_ = Find()) != nullptr && IsWindowVisible(window_); }, 15000))
        ADD_FAILURE() << "the panel's window was not shown within 15 s"
                      << (Ended(0) ? " (the program has ended)" : "");
    // The start-up gives the focus to the path box after the window is shown, and only then
    // enters its message loop: a key sent before it answers would be followed by that move.
    if (window_ && !Answers(15000)) ADD_FAILURE() << "the panel's start-up did not end";
}

Panel::~Panel()
{
    // Ended before the next test starts, so that its windows take nothing from that test's.
    if (process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.get(), 1);
        WaitForSingleObject(process_.get(), 10000);
    }
}

bool Panel::Answers(DWORD ms) const
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window_, WM_NULL, 0, 0, SMTO_NORMAL, ms, &result) != 0;
}

bool Panel::PostedHandled(DWORD ms) const
{
    // A mark posted behind them: the path box's modified flag, which nothing else reads, turned
    // over and put back once it has come through.
    HWND box = Item(IDC_TXTFILE);
    DWORD_PTR was = 0;
    if (!SendMessageTimeoutA(box, EM_GETMODIFY, 0, 0, SMTO_NORMAL, ms, &was)) return false;
    PostMessageA(box, EM_SETMODIFY, !was, 0);
    const bool through = WaitFor([&] {
        DWORD_PTR now = was;
        SendMessageTimeoutA(box, EM_GETMODIFY, 0, 0, SMTO_NORMAL, ms, &now);
        return (now != 0) != (was != 0);
    }, ms);
    SendMessageTimeoutA(box, EM_SETMODIFY, was, 0, SMTO_NORMAL, ms, nullptr);
    return through;
}

void Panel::Press(int id) const
{
    PostMessageA(window_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(Item(id)));
}

void AssertRunStarts(const Panel& panel, const TestFolder& folder,
                     const std::function<void()>& behind)
{
    ASSERT_NE(panel.window(), nullptr);
    panel.Press(IDC_CMDEXE);
    if (behind) behind();
    ASSERT_TRUE(WaitFor([&] { return !folder.Record().empty(); }, 10000)) << "the run did not start";
}

std::string WindowTextOf(HWND h)
{
    DWORD_PTR len = 0;
    SendMessageTimeoutA(h, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 5000, &len);
    std::string s(len + 1, '\0');
    DWORD_PTR got = 0;
    SendMessageTimeoutA(h, WM_GETTEXT, s.size(), reinterpret_cast<LPARAM>(s.data()), SMTO_NORMAL,
                        5000, &got);
    s.resize(got);
    return s;
}

std::string Panel::Text(int id) const { return WindowTextOf(Item(id)); }

bool Panel::Ticked(int id) const
{
    DWORD_PTR state = 0;
    SendMessageTimeoutA(Item(id), BM_GETCHECK, 0, 0, SMTO_NORMAL, 5000, &state);
    return state == BST_CHECKED;
}

HWND Panel::Focus() const
{
    GUITHREADINFO gi{};
    gi.cbSize = sizeof gi;
    GetGUIThreadInfo(GetWindowThreadProcessId(window_, nullptr), &gi);
    return gi.hwndFocus;
}

bool Panel::Ended(DWORD ms) const
{
    return WaitForSingleObject(process_.get(), ms) == WAIT_OBJECT_0;
}

bool Panel::StartRun(const TestFolder& folder, DWORD ms) const
{
    Press(IDC_CMDEXE);
    return WaitFor([&] { return !folder.Record().empty(); }, ms);
}

bool Panel::RunOver(DWORD ms) const
{
    // The panel enables the button, then gives it the focus, then returns to its message loop,
    // the first place after the run where it answers: a key sent before would reach the control
    // that had the focus and be followed by that move.
    return WaitFor([&] { return IsWindowEnabled(Item(IDC_CMDEXE)) != 0; }, ms) && Answers(ms);
}

HWND Panel::WaitForDialog(const char* title, DWORD ms) const
{
    struct Search {
        HWND owner;
        const char* title;
        HWND found;
    } s{window_, title, nullptr};
    WaitFor([&] {
        EnumWindows(
            [](HWND w, LPARAM lp) -> BOOL {
                auto* search = reinterpret_cast<Search*>(lp);
                char cls[32] = {};
                GetClassNameA(w, cls, sizeof cls);
                if (lstrcmpA(cls, "#32770") != 0 || GetWindow(w, GW_OWNER) != search->owner ||
                    !IsWindowVisible(w))
                    return TRUE;
                if (search->title && WindowTextOf(w) != search->title) return TRUE;
                search->found = w;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&s));
        return s.found != nullptr;
    }, ms);
    return s.found;
}

std::string Panel::Run(const TestFolder& folder) const
{
    DeleteFileA((folder.path() + "standin-record.txt").c_str());
    DeleteFileA((folder.path() + "standin-args.txt").c_str());
    if (!StartRun(folder)) return std::string();
    if (!RunOver(10000)) ADD_FAILURE() << "the run did not end";
    const std::string record = folder.Record();
    const size_t end = record.find("\r\n");
    return record.substr(8, end == std::string::npos ? std::string::npos : end - 8);
}

HWND Panel::Find() const
{
    const std::vector<HWND> found = TopWindowsOf(pid_, kFrmMainClass);
    return found.empty() ? nullptr : found.front();
}

std::vector<HWND> TopWindowsOf(DWORD pid, const char* cls)
{
    struct Search {
        DWORD pid;
        const char* cls;
        std::vector<HWND> found;
    } s{pid, cls, {}};
    EnumWindows(
        [](HWND w, LPARAM lp) -> BOOL {
            auto* search = reinterpret_cast<Search*>(lp);
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            char name[32] = {};
            GetClassNameA(w, name, sizeof name);
            if (owner == search->pid && lstrcmpA(name, search->cls) == 0) search->found.push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&s));
    return s.found;
}

RemoteMemory::RemoteMemory(DWORD pid, size_t size)
    : process_(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid))
{
    if (process_)
        base_ = static_cast<char*>(VirtualAllocEx(process_.get(), nullptr, size,
                                                  MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
}

RemoteMemory::~RemoteMemory()
{
    if (base_) VirtualFreeEx(process_.get(), base_, 0, MEM_RELEASE);
}

bool RemoteMemory::Write(size_t offset, const void* data, size_t size) const
{
    return base_ && WriteProcessMemory(process_.get(), base_ + offset, data, size, nullptr);
}

bool RemoteMemory::Read(size_t offset, void* data, size_t size) const
{
    return base_ && ReadProcessMemory(process_.get(), base_ + offset, data, size, nullptr);
}
