// The start-up as the program runs it, in copies started under another user language. Such a
// copy rewrites the prefix's regional settings for as long as it runs, so this program runs
// alone and ends with a copy in the test run's own language.
#include "win/language/LangUnit.h"
#include "support/LangFixtures.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

using namespace quillon;
using langfix::TempProgramFolder;

namespace {

const char* const kEnglishOpen = "Open";

// The start-up as the program runs it: a copy of this test program in a program folder of
// its own, started with parameters under another user language, reports what it chose.
const char* const kReportVariable = "QUILLON_LANG_REPORT";

class ChildReport : public ::testing::Environment {
public:
    void SetUp() override
    {
        char path[MAX_PATH + 1] = {};
        DWORD n = GetEnvironmentVariableA(kReportVariable, path, sizeof path);
        if (n == 0 || n > MAX_PATH) return;
        LanguageStartup(__argc, __argv);
        const std::string partial = std::string(path) + ".part";
        {
            std::ofstream out(partial, std::ios::binary);
            out << "id=" << CurrentLangId() << "\nuser=" << GetUserDefaultLangID()
                << "\nenglish=" << (LangText(TextId::OpenButton) == kEnglishOpen) << "\n";
        }
        LanguageEnd();
        MoveFileA(partial.c_str(), path);
        ExitProcess(0);
    }
};

const ::testing::Environment* const childReport =
    ::testing::AddGlobalTestEnvironment(new ChildReport);

bool UnderWine()
{
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

std::string OwnProgramPath()
{
    char path[MAX_PATH + 1] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    return path;
}

// A program's user language is fixed when it starts, from LC_ALL under Wine: the copy is
// started through the host's env, which Wine runs as a host program, and reports in a file.
std::string RunChild(const TempProgramFolder& dir, const std::string& locale, const std::string& args)
{
    const std::string report = dir.path() + "\\report.txt";
    const std::string exe = dir.path() + "\\quillon.exe";
    std::string cmd = "/usr/bin/env LC_ALL=" + locale + " " + kReportVariable + "=\"" + report
                    + "\" wine \"" + exe + "\" " + args;
    // The copy's own test output would only clutter this one's.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE nul = CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             &inherit, OPEN_EXISTING, 0, nullptr);
    if (nul == INVALID_HANDLE_VALUE) return "no NUL device";
    std::unique_ptr<void, decltype(&CloseHandle)> quiet(nul, &CloseHandle);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = si.hStdOutput = si.hStdError = nul;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi))
        return "cannot start: error " + std::to_string(GetLastError());
    // Wine hands out no process handle to wait on for a host program: wait for the report.
    if (pi.hProcess) CloseHandle(pi.hProcess);
    if (pi.hThread) CloseHandle(pi.hThread);
    for (int i = 0; i < 3000 && GetFileAttributesA(report.c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
        Sleep(10);
    std::ifstream in(report, std::ios::binary);
    if (!in) return "no report";
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LangUnitProgram, StartupReadsTheUserLanguageAndTheCommandLine)
{
    if (!UnderWine()) GTEST_SKIP() << "starts copies under another LC_ALL, which needs Wine";
    struct Row {
        const char* name;
        bool module1033;
        const char* locale;
        const char* args;
        const char* report;
    };
    const Row rows[] = {
        {"English user, 1033 module", true, "en_US.UTF-8", "", "id=1033\nuser=1033\nenglish=1\n"},
        {"English user, no module", false, "en_US.UTF-8", "setup.exe",
         "id=1033\nuser=1033\nenglish=0\n"},
        {"Chinese user, built in", true, "zh_CN.UTF-8", "", "id=2052\nuser=2052\nenglish=0\n"},
        {"English user, -L2052 -Lx", true, "en_US.UTF-8", "-L2052 -Lx",
         "id=1033\nuser=1033\nenglish=1\n"},
        // Last, so that the regional settings are the run's own again afterwards.
        {"Chinese user, -L1033", true, "zh_CN.UTF-8", "setup.exe -L1033",
         "id=1033\nuser=2052\nenglish=1\n"},
    };
    for (const Row& r : rows) {
        TempProgramFolder dir("child");
        dir.CopyIn(OwnProgramPath(), "quillon.exe");
        if (r.module1033) dir.AddModule("en/1033.lng", "1033.lng");
        EXPECT_EQ(RunChild(dir, r.locale, r.args), r.report) << r.name;
    }
}

}
