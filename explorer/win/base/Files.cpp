#include "win/base/Files.h"

#include "win/base/WinBase.h"

#include <stdexcept>
#include <vector>

namespace quillon {

namespace {

DWORD Attributes(const std::string& path) { return GetFileAttributesA(path.c_str()); }

using FileHandle = Owned<HANDLE, CloseHandle>;

}

bool FileExists(const std::string& path)
{
    const DWORD a = Attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path)
{
    const DWORD a = Attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

std::string FullPathName(const std::string& name)
{
    const DWORD need = GetFullPathNameA(name.c_str(), 0, nullptr, nullptr);
    if (need == 0) return {};
    std::vector<char> buf(need + 1, '\0');
    const DWORD got = GetFullPathNameA(name.c_str(), static_cast<DWORD>(buf.size()), buf.data(), nullptr);
    if (got == 0 || got >= buf.size()) return {};
    return std::string(buf.data(), got);
}

std::string ShortPathName(const std::string& path)
{
    const DWORD need = GetShortPathNameA(path.c_str(), nullptr, 0);
    if (need == 0) return {};
    std::vector<char> buf(need + 1, '\0');
    const DWORD got = GetShortPathNameA(path.c_str(), buf.data(), static_cast<DWORD>(buf.size()));
    if (got == 0 || got >= buf.size()) return {};
    return std::string(buf.data(), got);
}

std::string ProgramPath()
{
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::string ProgramFolderOf(const std::string& programPath)
{
    const std::string::size_type slash = programPath.find_last_of('\\');
    return slash == std::string::npos ? std::string() : programPath.substr(0, slash + 1);
}

void WriteWholeFile(const std::string& path, const std::string& bytes)
{
    FileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        file.release();
        throw std::runtime_error("Cannot create file \"" + path + "\". " + SystemMessage(GetLastError()));
    }
    DWORD written = 0;
    if (!bytes.empty() &&
        (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) || written != bytes.size()))
        throw std::runtime_error("Cannot write file \"" + path + "\". " + SystemMessage(GetLastError()));
}

std::string SystemMessage(DWORD code)
{
    char* text = nullptr;
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string s = n ? std::string(text, n) : "Error " + std::to_string(code);
    if (text) LocalFree(text);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ' || s.back() == '.')) s.pop_back();
    return s;
}

}
