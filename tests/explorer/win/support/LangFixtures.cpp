#include "LangFixtures.h"

#include <memory>
#include <stdexcept>

namespace langfix {

std::string WinPath(const std::string& unixPath)
{
    std::string p = "Z:" + unixPath;
    for (char& c : p)
        if (c == '/') c = '\\';
    return p;
}

std::string LangFixture(const std::string& name)
{
    return WinPath(std::string(BUILD_DIR) + "/fixtures/lang/" + name);
}

std::string Ansi(const char* utf8)
{
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, &w[0], n);
    int m = WideCharToMultiByte(CP_ACP, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string a(static_cast<std::size_t>(m), '\0');
    WideCharToMultiByte(CP_ACP, 0, w.c_str(), -1, &a[0], m, nullptr, nullptr);
    a.resize(a.size() - 1);
    return a;
}

namespace {

void RemoveTree(const std::string& dir)
{
    WIN32_FIND_DATAA fd;
    HANDLE found = FindFirstFileA((dir + "\\*").c_str(), &fd);
    if (found != INVALID_HANDLE_VALUE) {
        std::unique_ptr<void, decltype(&FindClose)> find(found, &FindClose);
        do {
            std::string name = fd.cFileName;
            if (name == "." || name == "..") continue;
            std::string full = dir + "\\" + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(full);
            else
                DeleteFileA(full.c_str());
        } while (FindNextFileA(find.get(), &fd));
    }
    RemoveDirectoryA(dir.c_str());
}

}

TempProgramFolder::TempProgramFolder(const std::string& tag)
{
    static unsigned counter = 0;
    char temp[MAX_PATH + 1];
    DWORD n = GetTempPathA(sizeof temp, temp);
    if (n == 0 || n > MAX_PATH) throw std::runtime_error("no temporary folder");
    std::string base(temp, n);
    if (!base.empty() && base.back() == '\\') base.pop_back();
    for (;;) {
        path_ = base + "\\quillon-" + tag + "-" + std::to_string(GetCurrentProcessId()) + "-"
              + std::to_string(++counter);
        if (CreateDirectoryA(path_.c_str(), nullptr)) break;
        if (GetLastError() != ERROR_ALREADY_EXISTS) throw std::runtime_error("cannot make " + path_);
    }
}

TempProgramFolder::~TempProgramFolder() { RemoveTree(path_); }

std::string TempProgramFolder::Languages()
{
    std::string dir = path_ + "\\Languages";
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

void TempProgramFolder::AddModule(const std::string& fixture, const std::string& fileName)
{
    std::string from = LangFixture(fixture);
    std::string to = Languages() + "\\" + fileName;
    if (!CopyFileA(from.c_str(), to.c_str(), FALSE)) throw std::runtime_error("cannot copy " + from);
}

void TempProgramFolder::AddFile(const std::string& fileName, const std::string& bytes)
{
    std::string to = Languages() + "\\" + fileName;
    HANDLE h = CreateFileA(to.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write " + to);
    std::unique_ptr<void, decltype(&CloseHandle)> file(h, &CloseHandle);
    DWORD written = 0;
    if (!WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)
        || written != bytes.size())
        throw std::runtime_error("cannot write " + to);
}

void TempProgramFolder::CopyIn(const std::string& from, const std::string& fileName)
{
    std::string to = path_ + "\\" + fileName;
    if (!CopyFileA(from.c_str(), to.c_str(), FALSE)) throw std::runtime_error("cannot copy " + from);
}

}
