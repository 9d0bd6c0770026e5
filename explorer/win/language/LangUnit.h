// Language texts of quillon: chosen once at start, looked up by identifier everywhere.
#pragma once
#include "win/language/TextIds.h"

#include <windows.h>
#include <string>
#include <vector>

namespace quillon {

struct FontSpec;

// Identifier of the language in use (the unpacker is asked for it when it differs from the
// user's default language).
int CurrentLangId();

// The text of identifier id from the language module, falling back to the built-in table;
// empty for identifiers of 65536 and up or texts that neither has. At most 4096 bytes.
std::string LangText(TextId id);

// Modal error box with the caption TextId::Error, owned by the thread's active window; returns the
// button that closed it.
int ShowMessageText(const std::string& text, unsigned flags);

// Loads the module of language id (or the built-in table for 2052); start-up only.
bool LoadLanguage(int id);
// The same with the module looked for under programFolder (no trailing backslash).
bool LoadLanguageAt(const std::string& programFolder, int id);

// Start-up (before any window): picks the language from the user's default and the -L switch.
void LanguageStartup(int argc, char** argv);
// The same for a given program folder, parameters (without the program) and user's default.
void LanguageStartupAt(const std::string& programFolder, const std::vector<std::string>& params,
                       int userDefault);
// End (after every window is gone): frees the module and the base font.
void LanguageEnd();

// Makes a window font from TextId::BaseFont and the font description of text id.
void ApplyLanguageFont(FontSpec& target, TextId id);

}
