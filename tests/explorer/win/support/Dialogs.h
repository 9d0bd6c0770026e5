// Dialog windows and message boxes (class #32770) of this or another process: finding them,
// reading them, and waiting for windows to come or go.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace dialogs {

// Asks done() every 20 ms until it holds or ms have passed; its last answer.
bool WaitFor(const std::function<bool()>& done, int ms = 10000);

// The visible dialog windows of a thread, and of a process.
std::vector<HWND> OfThread(DWORD thread);
std::vector<HWND> OfProcess(DWORD pid);

// The texts of a dialog's static controls, joined.
std::string StaticText(HWND dialog);
// Whether one of its static controls shows exactly text.
bool ShowsStatic(HWND dialog, const std::string& text);

// The items of a combo box of this process, top first.
std::vector<std::string> ComboItems(HWND combo);

// Waits up to ms for a process to end; the milliseconds that took (more than ms when it did
// not end) and, in shown, how many dialog windows or message boxes it showed meanwhile.
DWORD WaitForExit(HANDLE process, DWORD pid, DWORD ms, int& shown);

// Answers the modal boxes that come up on this thread while it lives, so that none holds a
// test up: a file dialog gets `fileName` typed and confirmed when one is given, the destination
// dialog (the one with a folder tree) is left to the test, any other box is cancelled and
// counted. One at a time.
class BoxAnswers {
public:
    explicit BoxAnswers(std::string fileName = {});
    ~BoxAnswers();
    BoxAnswers(const BoxAnswers&) = delete;
    BoxAnswers& operator=(const BoxAnswers&) = delete;
    int Boxes() const;

private:
    UINT_PTR timer_ = 0;
};

}
