// Waits until a top-level window whose caption starts with the given text is visible.
// Usage: waitwindow CAPTION [SECONDS]; exit code 0 when found, 1 on time-out.
#include <windows.h>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
struct Search {
    std::string prefix;
    bool found = false;
};

BOOL CALLBACK visit(HWND w, LPARAM lp)
{
    auto* s = reinterpret_cast<Search*>(lp);
    char text[512] = {};
    GetWindowTextA(w, text, sizeof text);
    if (IsWindowVisible(w) && std::strncmp(text, s->prefix.c_str(), s->prefix.size()) == 0) {
        s->found = true;
        return FALSE;
    }
    return TRUE;
}
}

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    Search s{argv[1]};
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
    for (int i = 0; i < seconds * 20; ++i) {
        EnumWindows(visit, reinterpret_cast<LPARAM>(&s));
        if (s.found) return 0;
        Sleep(50);
    }
    return 1;
}
