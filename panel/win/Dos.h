#pragma once
#include <windows.h>

#include <functional>
#include <string>

// Runs one console command hidden, hands each piece of its output to the owner as it is read, and
// returns the whole output. Everything happens on the caller's thread.
class Dos {
public:
    // One chunk of output, already in the ANSI code page; setting IsExit ends the child at once.
    using ReceiveOutputsEvent = std::function<void(std::string& CommandOutputs, bool& IsExit)>;

    ReceiveOutputsEvent ReceiveOutputs;
    // Lets the waiting window messages through once, after a chunk's event (while more output is
    // waiting, at most every few milliseconds); the window puts its own pump here.
    std::function<void()> ProcessMessages;
    // Raised whenever the runner finds no output waiting, right before it pauses.
    std::function<void()> Idle;

    Dos();
    Dos(const Dos&) = delete;
    Dos& operator=(const Dos&) = delete;

    std::string ExecuteCommand(std::string CommandLine, std::string CurrDir);

    bool Running() const { return running_; }
    // Asked from a handler inside the run (a quit): the child is ended as soon as control comes back
    // to the runner, even when the child prints nothing more.
    void TerminateRun() { terminate_ = true; }

    static std::string StartFailureText();

private:
    bool running_ = false;
    bool terminate_ = false;
};

// Dispatches every message that is waiting, then returns; a quit request is left in the queue.
// Each message goes to preTranslate first (a window's key preview), unless it has none; one it
// handles is not dispatched.
void PumpWaitingMessages(const std::function<bool(MSG&)>& preTranslate = nullptr);
