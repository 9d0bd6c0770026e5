// Which language module the program starts with: the user's default or the -L switch.
#pragma once
#include <string>
#include <vector>

namespace quillon {

// The language the parameters ask for. Every parameter "-L<n>" or "-l<n>" counts, first to
// last, so the last one decides; one whose <n> does not read as an integer of exactly four
// characters in decimal (1000..9999, -999..-100) asks for the user's default again.
int RequestedLanguage(const std::vector<std::string>& params, int userDefault);

// "<folder>\Languages\<id>.lng"; folder is given without a trailing backslash.
std::string LanguageModulePath(const std::string& programFolder, int id);

// What the start-up needs from the system: the window layer loads real modules.
class LanguageModules {
public:
    virtual ~LanguageModules() = default;
    // Makes id the current language and its module the one texts come from; false when
    // no module could be loaded.
    virtual bool LoadLanguage(int id) = 0;
    // Texts from the built-in table, current language the user's default.
    virtual void UseBuiltIn(int userDefault) = 0;
};

// The requested language, else 1033, else the built-in table.
void ChooseLanguage(const std::vector<std::string>& params, int userDefault,
                    LanguageModules& modules);

}
