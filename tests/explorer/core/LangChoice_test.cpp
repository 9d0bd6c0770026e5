#include "core/LangChoice.h"

#include <gtest/gtest.h>

#include <set>

using namespace quillon;

namespace {

struct ChoiceCase {
    const char* name;
    std::vector<std::string> params;
    int expected;
};

TEST(LangChoice, RequestedLanguage)
{
    const int userDefault = 2052;
    const ChoiceCase cases[] = {
        {"no parameters", {}, userDefault},
        {"-L four digits", {"-L1033"}, 1033},
        {"-l lower case", {"-l1033"}, 1033},
        {"slash is no switch", {"/L1033"}, userDefault},
        {"other parameters ignored", {"C:\\setup.exe", "-x", "-L1041"}, 1041},
        {"negative four characters", {"-L-123"}, -123},
        {"hexadecimal", {"-L$409"}, 1033},
        {"leading zero", {"-L01033"}, 1033},
        {"five digits", {"-L12345"}, userDefault},
        {"three digits", {"-L999"}, userDefault},
        {"smallest four digits", {"-L1000"}, 1000},
        {"largest four digits", {"-L9999"}, 9999},
        {"negative three digits too short", {"-L-99"}, userDefault},
        {"negative four digits too long", {"-L-1000"}, userDefault},
        {"-L alone", {"-L"}, userDefault},
        {"word", {"-Lang"}, userDefault},
        {"dash alone", {"-"}, userDefault},
        {"last switch decides", {"-L1033", "-L1041"}, 1041},
        {"invalid last switch gives default", {"-L1033", "-Lx"}, userDefault},
        {"valid last switch after invalid", {"-Lx", "-L1033"}, 1033},
        {"switch before a setup path", {"-L1033", "C:\\a.exe"}, 1033},
    };
    for (const ChoiceCase& c : cases)
        EXPECT_EQ(RequestedLanguage(c.params, userDefault), c.expected) << c.name;
}

TEST(LangChoice, ModulePath)
{
    EXPECT_EQ(LanguageModulePath("C:\\Tools\\Q", 1033), "C:\\Tools\\Q\\Languages\\1033.lng");
    EXPECT_EQ(LanguageModulePath("C:\\Q", -123), "C:\\Q\\Languages\\-123.lng");
}

// Loads succeed for the identifiers given; records what start-up asked for.
class FakeModules : public LanguageModules {
public:
    explicit FakeModules(std::set<int> present) : present_(std::move(present)) {}
    bool LoadLanguage(int id) override
    {
        tried.push_back(id);
        return present_.count(id) != 0;
    }
    void UseBuiltIn(int userDefault) override { builtIn.push_back(userDefault); }

    std::vector<int> tried;
    std::vector<int> builtIn;

private:
    std::set<int> present_;
};

struct SequenceCase {
    const char* name;
    std::vector<std::string> params;
    std::set<int> present;
    std::vector<int> tried;
    std::vector<int> builtIn;
};

TEST(LangChoice, StartupSequence)
{
    const SequenceCase cases[] = {
        {"default loads", {}, {1041}, {1041}, {}},
        {"default missing, 1033 present", {}, {1033}, {1041, 1033}, {}},
        {"nothing loads", {}, {}, {1041, 1033}, {1041}},
        {"switch loads", {"-L2052"}, {2052, 1033}, {2052}, {}},
        {"switch missing falls to 1033", {"-L-123"}, {1033}, {-123, 1033}, {}},
        {"switch and 1033 missing", {"-L1055"}, {}, {1055, 1033}, {1041}},
    };
    for (const SequenceCase& c : cases) {
        FakeModules m(c.present);
        ChooseLanguage(c.params, 1041, m);
        EXPECT_EQ(m.tried, c.tried) << c.name;
        EXPECT_EQ(m.builtIn, c.builtIn) << c.name;
    }
}

}
