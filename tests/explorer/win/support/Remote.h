// Reading the controls of another process: its windows, and control data that the control
// writes into a buffer allocated in that process.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace remote {

// A started program with its main window; closed (then killed) when the object goes.
class Program {
public:
    // Starts exe with the command line tail in its own folder and waits up to `seconds` for
    // its visible top-level window of the given class.
    Program(const std::string& exe, const std::string& args, const char* windowClass, int seconds = 20);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    HWND Window() const { return window_; }
    HANDLE Process() const { return process_; }
    DWORD Id() const { return pid_; }
    // Milliseconds from CreateProcess to the window being found visible.
    DWORD StartMilliseconds() const { return startMs_; }
    // Posts WM_CLOSE and waits for the process to end; false on time-out.
    bool CloseAndWait(DWORD ms);
    DWORD ExitCode() const;

private:
    HANDLE process_ = nullptr;
    DWORD pid_ = 0;
    HWND window_ = nullptr;
    DWORD startMs_ = 0;
};

// Memory in another process, freed with the object.
class Buffer {
public:
    Buffer(HANDLE process, size_t size);
    ~Buffer();
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    void* Address() const { return address_; }
    LPARAM Param() const { return reinterpret_cast<LPARAM>(address_); }
    void Write(const void* data, size_t size, size_t offset = 0) const;
    void Read(void* data, size_t size, size_t offset = 0) const;

private:
    HANDLE process_;
    void* address_ = nullptr;
};

// Processes whose parent is pid and whose program file is name (ids).
std::vector<DWORD> ChildrenNamed(DWORD pid, const char* name);

// The visible top-level window of the given class that belongs to process pid, or null.
HWND TopWindow(DWORD pid, const char* className);

// Direct children (and deeper descendants) of a window whose class name matches.
std::vector<HWND> FindDescendants(HWND parent, const char* className);
std::string ClassName(HWND w);
std::string Text(HWND w);
// The window's rectangle in the client coordinates of `relativeTo`.
RECT RectIn(HWND w, HWND relativeTo);

struct ToolButton {
    int command = 0;
    BYTE style = 0;
    BYTE state = 0;
    int image = 0;
    std::string text;
};
std::vector<ToolButton> ToolButtons(HANDLE process, HWND toolbar);

struct Column {
    std::string text;
    int width = 0;
    int format = 0;
};
std::vector<Column> ListColumns(HANDLE process, HWND listView);

// Right edges of the status bar's parts and their texts.
std::vector<int> StatusParts(HANDLE process, HWND statusBar);
std::string StatusText(HANDLE process, HWND statusBar, int part);

}
