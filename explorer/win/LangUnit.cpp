// First cut: texts from the program's own string table only. Replaced by the full unit.
#include "win/LangUnit.h"
#include "core/FontText.h"

namespace quillon {

int CurrentLangId() { return GetUserDefaultLangID(); }

std::string LangText(unsigned id)
{
    if (id >= 65536) return {};
    char buf[4097] = {};
    int n = LoadStringA(GetModuleHandleA(nullptr), id, buf, sizeof buf);
    return std::string(buf, n > 0 ? n : 0);
}

int ShowMessageText(const std::string& text, unsigned flags)
{
    return MessageBoxA(GetActiveWindow(), text.c_str(), LangText(138).c_str(), flags);
}

bool LoadLanguage(int) { return true; }
void LanguageStartup(int, char**) {}
void LanguageEnd() {}
void ApplyLanguageFont(FontSpec& target, unsigned) { target.face = "SimSun"; target.size = 9; target.charset = 134; }

}
