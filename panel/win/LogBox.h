#pragma once
#include <windows.h>

#include <string>

#include "core/LogPace.h"

// Writes the unpacker's output into the log box. Chunks that come in quick succession are written
// together when the pace says so, and on Flush, which the owner calls whenever the output pauses
// and when the run has ended.
class LogBox {
public:
    explicit LogBox(HWND edit = nullptr) : edit_(edit) {}
    void Attach(HWND edit) { edit_ = edit; }

    void Add(const std::string& text);
    void Flush();
    // Drops what is not written yet, for a log that is being emptied.
    void Discard()
    {
        pending_.clear();
        pace_.Restart();
    }

private:
    HWND edit_;
    std::string pending_;
    LogPace pace_;
};
