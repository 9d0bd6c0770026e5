#include "win/language/LangUnit.h"
#include "core/FontText.h"
#include "core/LangChoice.h"
#include "win/base/Files.h"

#include <utility>

namespace quillon {

namespace {

// Where texts are read first: a loaded .lng library (freed here) or the program's own
// resources (never freed). Empty only before start-up, after the end, or after a failed load.
class LanguageModuleRef {
public:
    LanguageModuleRef() = default;
    static LanguageModuleRef Loaded(HMODULE h) { return LanguageModuleRef(h, h != nullptr); }
    static LanguageModuleRef Own() { return LanguageModuleRef(GetModuleHandleA(nullptr), false); }

    LanguageModuleRef(LanguageModuleRef&& o) noexcept
        : h_(std::exchange(o.h_, nullptr)), owned_(std::exchange(o.owned_, false)) {}
    LanguageModuleRef& operator=(LanguageModuleRef&& o) noexcept
    {
        if (this != &o) {
            Release();
            h_ = std::exchange(o.h_, nullptr);
            owned_ = std::exchange(o.owned_, false);
        }
        return *this;
    }
    LanguageModuleRef(const LanguageModuleRef&) = delete;
    LanguageModuleRef& operator=(const LanguageModuleRef&) = delete;
    ~LanguageModuleRef() { Release(); }

    HMODULE get() const { return h_; }
    bool isOwn() const { return h_ != nullptr && !owned_; }

private:
    LanguageModuleRef(HMODULE h, bool owned) : h_(h), owned_(owned) {}
    void Release()
    {
        if (owned_ && h_) FreeLibrary(h_);
        h_ = nullptr;
        owned_ = false;
    }

    HMODULE h_ = nullptr;
    bool owned_ = false;
};

int currentLangId = GetUserDefaultLangID();
LanguageModuleRef languageModule;
FontSpec languageBaseFont;

constexpr int kMaxTextBytes = 4096;
// The language of the program's own table (Simplified Chinese), which needs no module.
constexpr int kBuiltInLanguage = 2052;

std::string ReadText(HMODULE module, unsigned id)
{
    char buf[kMaxTextBytes + 1];
    int n = LoadStringA(module, id, buf, sizeof buf);
    if (n <= 0) return {};
    return std::string(buf, n < kMaxTextBytes ? n : kMaxTextBytes);
}

// The program's folder as the module paths take it, without a trailing backslash.
std::string RunningProgramFolder()
{
    std::string folder = ProgramFolderOf(ProgramPath());
    if (!folder.empty()) folder.pop_back();
    return folder;
}

// A module that will not load (not a library, wrong machine) must fall back without a word.
HMODULE LoadModuleQuietly(const std::string& path)
{
    DWORD oldMode = 0;
    bool modeSet = SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &oldMode);
    HMODULE h = LoadLibraryA(path.c_str());
    if (modeSet) SetThreadErrorMode(oldMode, nullptr);
    return h;
}

class SystemLanguageModules : public LanguageModules {
public:
    explicit SystemLanguageModules(const std::string& folder) : folder_(folder) {}
    bool LoadLanguage(int id) override { return LoadLanguageAt(folder_, id); }
    void UseBuiltIn(int userDefault) override
    {
        currentLangId = userDefault;
        languageModule = LanguageModuleRef::Own();
    }

private:
    const std::string& folder_;
};

}

int CurrentLangId() { return currentLangId; }

std::string LangText(TextId textId)
{
    // String tables number their texts in 16 bits.
    const unsigned id = static_cast<unsigned>(textId);
    if (id >= 65536) return {};
    HMODULE module = languageModule.get();
    std::string text = module ? ReadText(module, id) : std::string();
    if (text.empty() && !languageModule.isOwn()) text = ReadText(GetModuleHandleA(nullptr), id);
    return text;
}

int ShowMessageText(const std::string& text, unsigned flags)
{
    return MessageBoxA(GetActiveWindow(), text.c_str(), LangText(TextId::Error).c_str(), flags);
}

bool LoadLanguageAt(const std::string& programFolder, int id)
{
    currentLangId = id;
    std::string path = LanguageModulePath(programFolder, id);
    if (FileExists(path)) {
        languageModule = LanguageModuleRef::Loaded(LoadModuleQuietly(path));
        return languageModule.get() != nullptr;
    }
    if (id == kBuiltInLanguage) {
        languageModule = LanguageModuleRef::Own();
        return true;
    }
    return false;
}

bool LoadLanguage(int id) { return LoadLanguageAt(RunningProgramFolder(), id); }

void LanguageStartupAt(const std::string& programFolder, const std::vector<std::string>& params,
                       int userDefault)
{
    languageBaseFont = FontSpec();
    SystemLanguageModules modules(programFolder);
    ChooseLanguage(params, userDefault, modules);
}

void LanguageStartup(int argc, char** argv)
{
    std::vector<std::string> params;
    for (int i = 1; i < argc; ++i) params.emplace_back(argv[i] ? argv[i] : "");
    LanguageStartupAt(RunningProgramFolder(), params, GetUserDefaultLangID());
}

void LanguageEnd()
{
    languageModule = LanguageModuleRef();
    languageBaseFont = FontSpec();
}

void ApplyLanguageFont(FontSpec& target, TextId id)
{
    // Style and pitch of the base font are left as the previous call made them.
    languageBaseFont.face = "MS Sans Serif";
    languageBaseFont.size = 8;
    languageBaseFont.charset = 1;
    languageBaseFont.color = kSystemColor | 8;
    ParseFontText(LangText(TextId::BaseFont), &languageBaseFont, nullptr);
    ParseFontText(LangText(id), &target, &languageBaseFont);
}

}
