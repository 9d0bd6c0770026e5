/*
 * Puts a substitute program with its script into a test's folder and reads back the command lines
 * found in the record files there. Each recorded line starts at the key "cmdline=" and runs to the
 * line's end; one file is read for its first such entry, the other for all of them. Running asks
 * the system instead of the files.
 */
#include "support/Standin.h"
#include "support/TestPaths.h"

#include <windows.h>
#include <tlhelp32.h>

#include <stdexcept>

namespace standin {

namespace {
std::string In(const std::string& folder, const char* name)
{
    return folder + (!folder.empty() && folder.back() == '\\' ? "" : "\\") + name;
}

// The text behind the record's key "cmdline=" at `at`, up to the line's end.
std::string CommandLineAt(const std::string& record, size_t at)
{
    // 8 is the length of "cmdline=".
    const size_t from = at + 8;
    const size_t end = record.find("\r\n", from);
    return record.substr(from, end == std::string::npos ? std::string::npos : end - from);
}
}

void Install(const std::string& folder, const std::string& script)
{
    const std::string from = testpaths::ZPath(std::string(BUILD_DIR) + "/tools/standin.exe");
    const std::string to = In(folder, "Innounp.exe");
    if (!CopyFileA(from.c_str(), to.c_str(), FALSE)) throw std::runtime_error("cannot copy " + from);
    WriteScript(folder, script);
    SetEnvironmentVariableA("STANDIN_SCRIPT", nullptr);
}

void WriteScript(const std::string& folder, const std::string& script)
{
    testpaths::WriteFileBytes(In(folder, "standin.txt"), script);
}

std::string RecordedCommandLine(const std::string& folder)
{
    const std::string r = testpaths::ReadFileBytes(In(folder, "standin-record.txt"));
    const size_t at = r.find("cmdline=");
    return at == std::string::npos ? std::string() : CommandLineAt(r, at);
}

std::vector<std::string> RecordedCommandLines(const std::string& folder)
{
    std::vector<std::string> lines;
    const std::string all = testpaths::ReadFileBytes(In(folder, "standin-record-all.txt"));
    // Steps past the key just found, or the next search would find it again.
    for (size_t at = 0; (at = all.find("cmdline=", at)) != std::string::npos; at += 8)
        lines.push_back(CommandLineAt(all, at));
    return lines;
}

bool Running(const std::string& exe)
{
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE) return false;
    PROCESSENTRY32 e{};
    e.dwSize = sizeof e;
    bool alive = false;
    for (BOOL ok = Process32First(snap, &e); ok && !alive; ok = Process32Next(snap, &e)) {
        // SYNCHRONIZE is needed for the wait below; processes that cannot be opened are passed
        // over.
        HANDLE p = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, e.th32ProcessID);
        if (!p) continue;
        char image[MAX_PATH] = {};
        DWORD size = MAX_PATH;
        // An ended process can still be opened while handles to it are held; the wait timing out
        // shows that this one has not ended.
        alive = QueryFullProcessImageNameA(p, 0, image, &size) && lstrcmpiA(image, exe.c_str()) == 0 &&
                WaitForSingleObject(p, 0) == WAIT_TIMEOUT;
        CloseHandle(p);
    }
    CloseHandle(snap);
    return alive;
}

}
