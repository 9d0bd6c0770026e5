/*
 * Builds Wine paths into the build folder, reads and writes whole files, and keeps the temporary
 * folders of the tests. A TempFolder is made under a name of its own and its tree is deleted by
 * the destructor; ProgramFolder adds a copy of the program through CopyIn.
 */
#include "support/TestPaths.h"

#include <windows.h>
#include <shellapi.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testpaths {

std::string ZPath(const std::string& unixPath)
{
    std::string p = "Z:" + unixPath;
    for (char& c : p)
        if (c == '/') c = '\\';
    return p;
}

std::string DistFile(const std::string& name)
{
    return ZPath(std::string(BUILD_DIR) + "/dist/" + name);
}

std::string LangFixture(const std::string& name)
{
    return ZPath(std::string(BUILD_DIR) + "/fixtures/lang/" + name);
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

namespace {
void RemoveTree(const std::string& path)
{
    std::string from = path;
    // The shell takes a list of paths ended by an empty one, so a second NUL must follow the
    // first.
    from.push_back('\0');
    SHFILEOPSTRUCTA op{};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NO_UI;
    SHFileOperationA(&op);
}
}

TempFolder::TempFolder(const std::string& tag)
{
    static std::atomic<int> serial{0};
    char tmp[MAX_PATH] = {};
    GetTempPathA(sizeof tmp, tmp);
    // The process id and the counter keep folders with the same tag apart, across processes and
    // within one.
    path_ = std::string(tmp) + "mainfrm-" + tag + "-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(++serial);
    // A folder left by an earlier process with the same id would make the creation fail.
    RemoveTree(path_);
    if (!CreateDirectoryA(path_.c_str(), nullptr)) throw std::runtime_error("cannot make " + path_);
}

TempFolder::~TempFolder() { RemoveTree(path_); }

std::string TempFolder::File(const std::string& name) const { return path_ + "\\" + name; }

void TempFolder::CopyIn(const std::string& from, const std::string& relativeName) const
{
    const std::string to = File(relativeName);
    // Makes each folder level below path_: for Languages\1033.lng that is path_\Languages. Levels
    // that exist already fail and are passed over.
    for (size_t i = path_.size() + 1; (i = to.find('\\', i)) != std::string::npos; ++i)
        CreateDirectoryA(to.substr(0, i).c_str(), nullptr);
    if (!CopyFileA(from.c_str(), to.c_str(), FALSE)) throw std::runtime_error("cannot copy " + from);
}

ProgramFolder::ProgramFolder(const std::string& tag) : TempFolder(tag)
{
    CopyIn(DistFile("quillon.exe"), "quillon.exe");
}

}
