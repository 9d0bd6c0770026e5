// Hand-edited history maxima against the default file, measured in one run: the main window's
// start (FormCreate reads the settings and two histories), its close (SaveSettings) and the
// destination dialog's history fill, each with the same ten entries per history. Prints each
// time as a ratio to the default file's (the goal: about 1). Run under Wine.
#include "QuillonBench.h"
#include "core/Extraction.h"
#include "win/settings/ConfigIni.h"
#include "win/language/LangUnit.h"
#include "win/mainwindow/Mainfrm.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace quillon;

namespace {

void WriteBytes(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    // The profile calls cache files: make them look again.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
}

// Ten entries in each history; the maxima given (or none, the default file).
std::string ConfigText(const std::string& folder, const std::string& maxima)
{
    std::string t = "[Config]\r\nLeft=100\r\nTop=100\r\nWidth=650\r\nheight=445\r\n" + maxima;
    t += "[HistoryParam]\r\n";
    for (int i = 0; i < 10; ++i) t += std::to_string(i) + "=-b -x" + std::to_string(i) + "\r\n";
    t += "[HistoryFile]\r\n";
    for (int i = 0; i < 10; ++i) t += std::to_string(i) + "=" + folder + "\\setup" + std::to_string(i) + ".exe\r\n";
    t += "[HistoryDir]\r\n";
    for (int i = 0; i < 10; ++i) t += std::to_string(i) + "=D:\\out" + std::to_string(i) + "\r\n";
    return t;
}

struct Times {
    double start = 1e300, close = 1e300, dialog = 1e300;
};

// One start, dialog fill and close on the file as text gives it; each time kept when lower.
bool MeasureOnce(const std::string& folder, const std::string& ini, const std::string& text, Times& t)
{
    WriteBytes(ini, text);
    double t0 = quillonbench::Now();
    auto frm = std::make_unique<TFrmMain>(folder);
    if (!frm->Create({})) return false;
    t.start = std::min(t.start, quillonbench::Now() - t0);

    t0 = quillonbench::Now();
    ConfigIni config(ini);
    const std::vector<std::string> list = LoadDestinationHistory(config, ReadHistoryDirMax(config));
    t.dialog = std::min(t.dialog, quillonbench::Now() - t0);
    if (list.size() != 10) return false;

    t0 = quillonbench::Now();
    SendMessageA(frm->Handle(), WM_CLOSE, 0, 0);
    t.close = std::min(t.close, quillonbench::Now() - t0);
    return true;
}

}

int main()
{
    InitCommonControls();
    char tmp[MAX_PATH] = {};
    GetTempPathA(sizeof tmp, tmp);
    const std::string folder = std::string(tmp) + "settings-bench-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    for (int i = 0; i < 10; ++i) WriteBytes(folder + "\\setup" + std::to_string(i) + ".exe", "MZ");
    const std::string ini = folder + "\\Config.ini";
    LanguageStartupAt(folder, {}, 2052);

    // The files take turns, round after round, so that a slow moment of the machine does not
    // fall on one of them alone; the first round only warms up.
    const char* maxima[] = {nullptr, "10", "200000", "2147483647"};
    std::vector<Times> times(std::size(maxima));
    for (int round = 0; round < 8; ++round) {
        for (std::size_t v = 0; v < std::size(maxima); ++v) {
            const std::string m = maxima[v] ? maxima[v] : "";
            const std::string keys =
                m.empty() ? "" : "HistoryParamMax=" + m + "\r\nHistoryFileMax=" + m + "\r\nHistoryDirMax=" + m + "\r\n";
            Times t;
            if (!MeasureOnce(folder, ini, ConfigText(folder, keys), round == 0 ? t : times[v])) {
                std::printf("maxima %s: the window or the dialog's history did not come out right\n", m.c_str());
                return 1;
            }
        }
    }
    const Times& base = times[0];
    std::printf("default file (no maxima: 10 each): start %.2f ms, close %.2f ms, dialog history %.3f ms\n",
                base.start * 1e3, base.close * 1e3, base.dialog * 1e3);
    for (std::size_t v = 1; v < std::size(maxima); ++v) {
        std::printf("ratio start/default, maxima %s: %.2f (goal about 1)\n", maxima[v], times[v].start / base.start);
        std::printf("ratio close/default, maxima %s: %.2f (goal about 1)\n", maxima[v], times[v].close / base.close);
        std::printf("ratio dialog history/default, maxima %s: %.2f (goal about 1)\n", maxima[v],
                    times[v].dialog / base.dialog);
    }

    // For comparison: one history read key by key, as it was done, up to a maximum of 20000 (a
    // tenth of 200000: each missing key costs about as much as a stored one).
    WriteBytes(ini, ConfigText(folder, ""));
    const double t0 = quillonbench::Now();
    char buf[2048];
    for (int i = 0; i < 20000; ++i)
        GetPrivateProfileStringA("HistoryDir", std::to_string(i).c_str(), "", buf, sizeof buf, ini.c_str());
    const double keyByKey = quillonbench::Now() - t0;
    std::printf("one history read key by key up to 20000: %.0f ms, %.0f x the default dialog history\n",
                keyByKey * 1e3, keyByKey / base.dialog);

    LanguageEnd();
    for (int i = 0; i < 10; ++i) DeleteFileA((folder + "\\setup" + std::to_string(i) + ".exe").c_str());
    DeleteFileA(ini.c_str());
    RemoveDirectoryA(folder.c_str());
    return 0;
}
