#include "support/MainWindow.h"

#include "win/LangUnit.h"

using namespace quillon;

void MainWindowTest::TearDown()
{
    frm_.reset();
    if (started_) LanguageEnd();
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {}
}

void MainWindowTest::Start(const std::vector<std::string>& params, const char* module)
{
    StartLanguage(params, module);
    MakeWindow();
}

void MainWindowTest::StartLanguage(const std::vector<std::string>& params, const char* module)
{
    if (module) folder_.CopyIn(testpaths::LangFixture(module), "Languages\\1033.lng");
    LanguageStartupAt(folder_.path(), params, 2052);
    started_ = true;
}

void MainWindowTest::MakeWindow()
{
    frm_.reset();
    frm_ = std::make_unique<TFrmMain>(folder_.path());
    ASSERT_TRUE(frm_->Create({}));
}
