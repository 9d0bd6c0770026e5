/*
 * Finds visible dialog windows by enumerating the windows of a thread or process and keeping those
 * of the dialog class, and reads their texts through the remote helpers. The waiting functions
 * poll in steps of about 20 ms. BoxAnswers starts a thread timer whose callback answers open
 * boxes; the callback gets no object, so it shares the file name and the count through globals.
 */
#include "support/Dialogs.h"
#include "support/Remote.h"

#include <dlgs.h>

#include <set>

namespace dialogs {

bool WaitFor(const std::function<bool()>& done, int ms)
{
    // With ms = 10000 this makes 500 rounds of 20 ms; below 20 ms there is no round and only the
    // last call decides.
    for (int i = 0; i < ms / 20; ++i) {
        if (done()) return true;
        Sleep(20);
    }
    return done();
}

namespace {
struct Search {
    DWORD pid; // 0: any (the enumeration is one thread's already)
    std::vector<HWND> found;
};

BOOL CALLBACK Visit(HWND w, LPARAM lp)
{
    auto* s = reinterpret_cast<Search*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if ((!s->pid || pid == s->pid) && IsWindowVisible(w) && remote::ClassName(w) == "#32770") s->found.push_back(w);
    return TRUE;
}
}

std::vector<HWND> OfThread(DWORD thread)
{
    Search s{0, {}};
    EnumThreadWindows(thread, Visit, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

std::vector<HWND> OfProcess(DWORD pid)
{
    Search s{pid, {}};
    EnumWindows(Visit, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

std::string StaticText(HWND dialog)
{
    std::string text;
    for (HWND s : remote::FindDescendants(dialog, "Static")) text += remote::Text(s);
    return text;
}

bool ShowsStatic(HWND dialog, const std::string& text)
{
    for (HWND s : remote::FindDescendants(dialog, "Static"))
        if (remote::Text(s) == text) return true;
    return false;
}

std::vector<std::string> ComboItems(HWND combo)
{
    std::vector<std::string> items;
    const int n = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char buf[512] = {};
        SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        items.emplace_back(buf);
    }
    return items;
}

DWORD WaitForExit(HANDLE process, DWORD pid, DWORD ms, int& shown)
{
    std::set<HWND> seen;
    const DWORD start = GetTickCount();
    DWORD took = 0;
    for (;;) {
        // Collected before the exit check and into a set, so a box that stays up over several
        // rounds counts once.
        for (HWND w : OfProcess(pid)) seen.insert(w);
        took = GetTickCount() - start;
        if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) break;
        if (took > ms) break;
        WaitForSingleObject(process, 20);
    }
    shown = static_cast<int>(seen.size());
    return took;
}

namespace {
std::string answerFileName;
int boxesCancelled = 0;

void CALLBACK AnswerBoxes(HWND, UINT, UINT_PTR, DWORD)
{
    for (HWND w : OfThread(GetCurrentThreadId())) {
        if (!remote::FindDescendants(w, "SysTreeView32").empty()) continue;
        // The field is looked for as a combo box first, then as a plain edit box.
        HWND field = GetDlgItem(w, cmb13);
        if (!field) field = GetDlgItem(w, edt1);
        if (field && !answerFileName.empty()) {
            SetWindowTextA(field, answerFileName.c_str());
            // Posted, not sent, so the callback returns before the dialog handles the button.
            PostMessageA(w, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(w, IDOK)));
        } else {
            ++boxesCancelled;
            PostMessageA(w, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        }
    }
}
}

BoxAnswers::BoxAnswers(std::string fileName)
{
    answerFileName = std::move(fileName);
    boxesCancelled = 0;
    // Without a window the timer's messages go to this thread's queue, and the callback runs from
    // whatever loop dispatches them, a modal box's own loop included.
    timer_ = SetTimer(nullptr, 0, 50, AnswerBoxes);
}

BoxAnswers::~BoxAnswers() { KillTimer(nullptr, timer_); }

int BoxAnswers::Boxes() const { return boxesCancelled; }

}
