#include "core/LangChoice.h"
#include "core/IntegerText.h"

namespace quillon {

int RequestedLanguage(const std::vector<std::string>& params, int userDefault)
{
    int requested = userDefault;
    for (const std::string& p : params) {
        if (p.size() < 2 || p[0] != '-' || (p[1] != 'L' && p[1] != 'l')) continue;
        IntegerText n = ReadIntegerText(std::string_view(p).substr(2));
        requested = n.ok && std::to_string(n.value).size() == 4 ? n.value : userDefault;
    }
    return requested;
}

std::string LanguageModulePath(const std::string& programFolder, int id)
{
    return programFolder + "\\Languages\\" + std::to_string(id) + ".lng";
}

void ChooseLanguage(const std::vector<std::string>& params, int userDefault,
                    LanguageModules& modules)
{
    if (modules.LoadLanguage(RequestedLanguage(params, userDefault))) return;
    if (modules.LoadLanguage(1033)) return;
    modules.UseBuiltIn(userDefault);
}

}
