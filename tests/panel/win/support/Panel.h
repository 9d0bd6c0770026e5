#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "support/Standin.h"
#include "win/Handles.h"

// One ostrel.exe started in a test folder; ended by force if a test leaves it running.
class Panel {
public:
    Panel(const TestFolder& folder, const std::string& arguments);
    ~Panel();
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    HWND window() const { return window_; }
    DWORD pid() const { return pid_; }
    HWND Item(int id) const { return GetDlgItem(window_, id); }
    // A click as the control reports it; posted, so a prompt it opens does not block the test.
    void Press(int id) const;
    std::string Text(int id) const;
    bool Ticked(int id) const;
    HWND Focus() const;
    bool Ended(DWORD ms) const;
    // Presses the run button and waits up to ms for the stand-in to record its start.
    bool StartRun(const TestFolder& folder, DWORD ms = 10000) const;
    // Waits up to ms for the run to be over: the run button enabled again and its handler
    // returned (the button has the focus then, when the panel is in the foreground).
    bool RunOver(DWORD ms = 15000) const;
    // Waits up to ms for the panel's thread to answer a message: in its own message loop or a
    // box's, or in its runner's pump after a chunk of output.
    bool Answers(DWORD ms = 10000) const;
    // Waits up to ms until the panel has dealt with every message posted to it before the call.
    bool PostedHandled(DWORD ms = 10000) const;

    // A dialog of this panel's (class #32770, owned by the window) with the given title, or with
    // any title when title is null; waits up to ms for it.
    HWND WaitForDialog(const char* title, DWORD ms = 10000) const;
    // Runs the command and returns the command line the stand-in recorded, or empty.
    std::string Run(const TestFolder& folder) const;

private:
    HWND Find() const;

    UniqueHandle process_;
    DWORD pid_ = 0;
    HWND window_ = nullptr;
};

// Asserts that the panel came up, then starts its run and asserts that the stand-in started.
// What behind posts is queued behind the run button's click: a run handles messages only after
// a chunk of output, so it comes through in the run's first pump, with the first chunk logged.
void AssertRunStarts(const Panel& panel, const TestFolder& folder,
                     const std::function<void()>& behind = {});

// The text of a window of another process, through messages.
std::string WindowTextOf(HWND h);

// The top-level windows of a process whose class is cls, shown or not.
std::vector<HWND> TopWindowsOf(DWORD pid, const char* cls);

// Memory in another process, for messages whose parameters point to records.
class RemoteMemory {
public:
    RemoteMemory(DWORD pid, size_t size);
    ~RemoteMemory();
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;

    char* address() const { return base_; }
    bool Write(size_t offset, const void* data, size_t size) const;
    bool Read(size_t offset, void* data, size_t size) const;

private:
    UniqueHandle process_;
    char* base_ = nullptr;
};
