/*
 * Runs a main window inside the test process and reads its list through list-view messages. Start
 * brings up the language unit on the temporary folder and then the window; TearDown undoes this in
 * reverse order. The reading helpers use frm_ unchecked, so a window must have been made first.
 */
#include "support/MainWindow.h"

#include "win/language/LangUnit.h"

#include <commctrl.h>

using namespace quillon;

void MainWindowTest::TearDown()
{
    frm_.reset();
    if (started_) LanguageEnd();
    MSG m;
    // Takes the thread's leftover messages off the queue undispatched, so the next test does not
    // get them.
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {}
}

void MainWindowTest::Start(const std::vector<std::string>& params, const char* module)
{
    StartLanguage(params, module);
    MakeWindow();
}

void MainWindowTest::StartLanguage(const std::vector<std::string>& params, const char* module)
{
    // Copied before the startup call, which is given the folder.
    if (module) folder_.CopyIn(testpaths::LangFixture(module), "Languages\\1033.lng");
    LanguageStartupAt(folder_.path(), params, 2052);
    started_ = true;
}

void MainWindowTest::MakeWindow()
{
    // Destroys the old window before the next one is constructed; the assignment alone would
    // construct the new one first.
    frm_.reset();
    frm_ = std::make_unique<TFrmMain>(folder_.path());
    ASSERT_TRUE(frm_->Create({}));
}

std::vector<std::string> MainWindowTest::Captions()
{
    std::vector<std::string> rows;
    const int n = static_cast<int>(SendMessageA(frm_->ListView(), LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char buf[512] = {};
        LVITEMA it{};
        it.pszText = buf;
        it.cchTextMax = sizeof buf;
        SendMessageA(frm_->ListView(), LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it));
        rows.emplace_back(buf);
    }
    return rows;
}

std::string MainWindowTest::SubItem(int item, int sub)
{
    char buf[512] = {};
    LVITEMA it{};
    it.iSubItem = sub;
    it.pszText = buf;
    it.cchTextMax = sizeof buf;
    SendMessageA(frm_->ListView(), LVM_GETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it));
    return buf;
}

std::string MainWindowTest::HeaderCaption(int column)
{
    char buf[256] = {};
    LVCOLUMNA col{};
    col.mask = LVCF_TEXT;
    col.pszText = buf;
    col.cchTextMax = sizeof buf;
    SendMessageA(frm_->ListView(), LVM_GETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&col));
    return buf;
}
