#pragma once
#include <windows.h>

#include <string>

// Writes the unpacker's output into the log box. Every write to a shown text box costs a fixed
// time of its own (about 16 ms under Wine), so chunks that come in quick succession are written
// together: at once when the last write is older than kInterval, else on Flush, which the owner
// calls whenever the output pauses and when the run has ended.
class LogBox {
public:
    static constexpr DWORD kInterval = 200;

    explicit LogBox(HWND edit = nullptr) : edit_(edit) {}
    void Attach(HWND edit) { edit_ = edit; }

    void Add(const std::string& text);
    void Flush();
    // Drops what is not written yet, for a log that is being emptied.
    void Discard() { pending_.clear(); }

private:
    HWND edit_;
    std::string pending_;
    DWORD lastWrite_ = 0;
    bool written_ = false;
};
