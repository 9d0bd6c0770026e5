#include "Standin.h"

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

std::string WinPath(const std::string& unixPath)
{
    std::string p = "Z:" + unixPath;
    for (char& c : p)
        if (c == '/') c = '\\';
    return p;
}

std::string ReadFileText(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

TestFolder::TestFolder(const std::string& name)
{
    const std::string root = WinPath(BUILD_DIR) + "\\ostrel-tests\\";
    CreateDirectoryA(root.c_str(), nullptr);
    path_ = root + name + "\\";
    CreateDirectoryA(path_.c_str(), nullptr);
    for (const char* f :
         {"standin-record.txt", "standin-record-all.txt", "standin-args.txt", "standin.txt"})
        DeleteFileA((path_ + f).c_str());
    CopyFileA((WinPath(BUILD_DIR) + "\\tools\\standin.exe").c_str(),
              (path_ + "innounp.exe").c_str(), FALSE);
}

void TestFolder::Script(const std::string& utf8) const
{
    std::ofstream(path_ + "standin.txt", std::ios::binary) << utf8;
}

bool TestFolder::AddProgram() const
{
    const std::string from = WinPath(BUILD_DIR) + "\\dist\\ostrel.exe";
    if (CopyFileA(from.c_str(), (path_ + "ostrel.exe").c_str(), FALSE)) return true;
    ADD_FAILURE() << "the program was not copied (error " << GetLastError() << ") from " << from;
    return false;
}

std::string TestFolder::Record() const { return ReadFileText(path_ + "standin-record.txt"); }

std::vector<std::string> TestFolder::Arguments() const
{
    const std::string text = ReadFileText(path_ + "standin-args.txt");
    std::vector<std::string> args;
    for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        args.push_back(text.substr(at, end - at));
    return args;
}

bool UnpackerRunningIn(const std::string& folder)
{
    const std::string wanted = folder + "innounp.exe";
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE) return false;
    bool found = false;
    PROCESSENTRY32 pe{};
    pe.dwSize = sizeof pe;
    for (BOOL more = Process32First(snap, &pe); more && !found; more = Process32Next(snap, &pe)) {
        HANDLE p = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pe.th32ProcessID);
        if (!p) continue;
        char image[MAX_PATH] = {};
        DWORD size = MAX_PATH;
        if (QueryFullProcessImageNameA(p, 0, image, &size) && lstrcmpiA(image, wanted.c_str()) == 0) {
            DWORD code = 0;
            found = GetExitCodeProcess(p, &code) && code == STILL_ACTIVE;
        }
        CloseHandle(p);
    }
    CloseHandle(snap);
    return found;
}
