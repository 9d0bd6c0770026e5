#pragma once
#include <windows.h>

#include <string>
#include <vector>

// A folder of its own for one test, holding the stand-in unpacker as innounp.exe.
class TestFolder {
public:
    explicit TestFolder(const std::string& name);
    TestFolder(const std::string& name, const std::string& script) : TestFolder(name) { Script(script); }
    const std::string& path() const { return path_; }  // Windows form, ends in a backslash
    void Script(const std::string& utf8) const;         // the stand-in's standin.txt
    bool AddProgram() const;                             // ostrel.exe beside the stand-in
    std::string Record() const;                          // what the stand-in recorded, or empty
    // The arguments of the stand-in's last start as its C run time split them, its name first.
    std::vector<std::string> Arguments() const;

private:
    std::string path_;
};

// Windows form of a path of the build machine (Z: maps the root).
std::string WinPath(const std::string& unixPath);

// Whether a process started from innounp.exe in this folder is still running.
bool UnpackerRunningIn(const std::string& folder);

// Waits up to the time given until done() holds; true when it did.
template <class F>
bool WaitFor(F done, DWORD ms)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > ms) return false;
        Sleep(20);
    }
    return true;
}

std::string ReadFileText(const std::string& path);
