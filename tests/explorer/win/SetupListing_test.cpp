#include <gtest/gtest.h>

#include "support/Dialogs.h"
#include "support/MainWindow.h"
#include "support/Standin.h"
#include "support/TestPaths.h"
#include "win/base/Files.h"
#include "win/base/AnsiText.h"
#include "win/base/WinText.h"
#include "win/language/LangUnit.h"
#include "win/mainwindow/Mainfrm.h"
#include "win/mainwindow/MainfrmIds.h"
#include "win/shell/Shell.h"

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

using namespace quillon;

namespace {

// A main window in this process whose program folder holds the stand-in as Innounp.exe.
class ListingWindow : public MainWindowTest {
protected:
    ListingWindow() : MainWindowTest("listing") {}
    void SetUp() override
    {
        Start();
        folder_.CopyIn(testpaths::ZPath(std::string(FIXTURES_DIR) + "/listing/e2e-listing.txt"), "e2e-listing.txt");
        standin::Install(folder_.path(), "");
        setup_ = folder_.File("Some Setup.exe");
        testpaths::WriteFileBytes(setup_, "MZ");
    }

    void Script(const std::string& utf8) { standin::WriteScript(folder_.path(), utf8); }
    std::string Recorded() { return standin::RecordedCommandLine(folder_.path()); }
    int Rows() { return static_cast<int>(SendMessageA(frm_->ListView(), LVM_GETITEMCOUNT, 0, 0)); }
    std::string Caption()
    {
        char text[512] = {};
        GetWindowTextA(frm_->Handle(), text, sizeof text);
        return text;
    }
    LPARAM Data(int item)
    {
        LVITEMA it{};
        it.mask = LVIF_PARAM;
        it.iItem = item;
        SendMessageA(frm_->ListView(), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it));
        return it.lParam;
    }
    std::string StatusPart(int part)
    {
        char text[512] = {};
        SendMessageA(frm_->StatusBar(), SB_GETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
        return text;
    }
    std::vector<std::string> ComboEntries() { return dialogs::ComboItems(frm_->CBParamList()); }
    bool UnpackerRuns() { return standin::Running(folder_.File("Innounp.exe")); }

    std::string setup_;
};

TEST_F(ListingWindow, OpenFillsTheViewAndCloseEmptiesIt)
{
    Script("file e2e-listing.txt\n");
    frm_->OpenSetup(setup_);
    ASSERT_EQ(Rows(), 300);
    EXPECT_EQ(Caption(), "Tarrowind - " + setup_);
    EXPECT_EQ(frm_->SetupPath(), setup_);
    EXPECT_EQ(SubItem(3, 0), AnsiFromUtf8("数据3.exe"));
    EXPECT_EQ(SubItem(3, 1), "5.00 GB");
    EXPECT_EQ(frm_->Files().Rows().Size(Data(3)), 5368709123LL);
    EXPECT_EQ(SubItem(3, 4), AnsiFromUtf8("{app}\\Skins\\默认\\"));
    EXPECT_EQ(StatusPart(0), LangText(TextId::Ready));
    EXPECT_EQ(StatusPart(2), " Version detected: 5505 (Unicode)");
    EXPECT_FALSE(frm_->Runs().Flags().Running());
    EXPECT_TRUE(frm_->Runs().Flags().LastRunOk());

    SetWindowTextA(frm_->CBParamList(), "-x");
    frm_->PrepareExtraParams();
    ASSERT_EQ(frm_->ExtraParams(), " -x");
    frm_->tbCloseClick();
    EXPECT_TRUE(frm_->Runs().Flags().StopAsked());
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(frm_->Files().Rows().Count(), 0u);
    EXPECT_EQ(Caption(), "Tarrowind");
    EXPECT_EQ(frm_->ExtraParams(), "");
    EXPECT_EQ(frm_->SetupPath(), setup_) << "closing the view keeps the last path";
    for (int part = 0; part < 3; ++part) EXPECT_EQ(StatusPart(part), "") << part;
}

TEST_F(ListingWindow, ExtraParametersGoToTheHistoryAndTheLogHidesThePassword)
{
    SendMessageA(frm_->CBParamList(), CB_RESETCONTENT, 0, 0);
    for (const char* e : {"", "-a", "-Pass"}) SendMessageA(frm_->CBParamList(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e));
    SetWindowTextA(frm_->CBParamList(), "-PASS");
    frm_->PrepareExtraParams();
    EXPECT_EQ(frm_->ExtraParams(), " -PASS");
    EXPECT_EQ(ComboEntries(), (std::vector<std::string>{"", "-Pass", "-a"}));
    EXPECT_EQ(WindowText(frm_->CBParamList()), "-PASS");

    Script("file e2e-listing.txt\n");
    SetWindowTextA(frm_->CBParamList(), "-psecret");
    ASSERT_TRUE(frm_->MenuLogChecked());
    SetWindowTextA(frm_->TxtLog(), "");
    frm_->OpenSetup(setup_);
    EXPECT_EQ(Rows(), 300);
    EXPECT_EQ(ComboEntries(), (std::vector<std::string>{"", "-psecret", "-Pass", "-a"}));
    const std::string shortSetup = ShortPathName(setup_);
    const std::string unpacker = folder_.File("Innounp.exe");
    EXPECT_EQ(Recorded(), "\"" + unpacker + "\" -v -m -psecret \"" + shortSetup + "\"");
    const std::string log = WindowText(frm_->TxtLog());
    EXPECT_EQ(log.find("secret"), std::string::npos);
    EXPECT_EQ(log.rfind(LangText(TextId::Command) + "\"" + unpacker + "\" -v -m -p****** \"" + shortSetup + "\"\r\n", 0), 0u);
}

TEST_F(ListingWindow, CloseDuringTheListingLeavesTheViewEmptyAndNoUnpacker)
{
    Script("file e2e-listing.txt\nhang\n");
    // The close command arrives while the runner lets the window's messages through.
    PostMessageA(frm_->Handle(), WM_COMMAND, MAKEWPARAM(ID_CLOSE, 0), 0);
    frm_->OpenSetup(setup_);
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(Caption(), "Tarrowind");
    EXPECT_FALSE(frm_->Runs().Flags().LastRunOk());
    EXPECT_FALSE(frm_->Runs().Flags().Running());
    EXPECT_FALSE(UnpackerRuns());
}

TEST_F(ListingWindow, SecondRowsReplaceTheFirst)
{
    Script("file e2e-listing.txt\n");
    frm_->OpenSetup(setup_);
    Script("text ; v\ntext header\ntext            5  2009.01.01 00:00  {app}\\only.txt\n");
    frm_->OpenSetup(setup_);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(SubItem(0, 0), "only.txt");
    EXPECT_EQ(SubItem(0, 1), "5 Byte(s)");
    EXPECT_EQ(frm_->Files().Rows().Size(Data(0)), 5);
}

}

TEST_F(ListingWindow, ExtractCommandsFollowTheSelectionWhenRowsAreReplacedOrRemoved)
{
    Script("file e2e-listing.txt\n");
    frm_->OpenSetup(setup_);
    ASSERT_EQ(Rows(), 300);
    ListView_SetItemState(frm_->ListView(), 2, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_TRUE(frm_->UnpackEnabled()) << "a selected row enables the command";

    frm_->OpenSetup(setup_);
    ASSERT_EQ(Rows(), 300);
    EXPECT_FALSE(frm_->UnpackEnabled()) << "a new listing has nothing selected";

    ListView_SetItemState(frm_->ListView(), 2, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_TRUE(frm_->UnpackEnabled());
    frm_->tbCloseClick();
    EXPECT_FALSE(frm_->UnpackEnabled()) << "the closed view";
}

TEST_F(ListingWindow, ANewListingShowsItsOwnEmptySelectionAndNoSortMark)
{
    auto plainHeaders = [&] {
        for (int c = 0; c < 5; ++c)
            if (HeaderCaption(c) != ColumnCaptions[static_cast<std::size_t>(c)]) return false;
        return true;
    };
    Script("file e2e-listing.txt\n");
    frm_->OpenSetup(setup_);
    ASSERT_EQ(Rows(), 300);
    frm_->ListViewColumnClick(0);
    ASSERT_FALSE(plainHeaders()) << "the sorted column is marked";
    ListView_SetItemState(frm_->ListView(), 2, LVIS_SELECTED, LVIS_SELECTED);
    ListView_SetItemState(frm_->ListView(), 5, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_EQ(StatusPart(1), LangText(TextId::SelectedItems) + "2");
    ASSERT_TRUE(frm_->UnpackEnabled());

    frm_->OpenSetup(setup_);
    ASSERT_EQ(Rows(), 300);
    EXPECT_EQ(StatusPart(1), LangText(TextId::SelectedItems) + "0") << "the count of the new rows' selection";
    EXPECT_FALSE(frm_->UnpackEnabled());
    EXPECT_TRUE(plainHeaders()) << "the new rows are in the listing's order: no column claims another";
    EXPECT_EQ(SubItem(0, 0), AnsiFromUtf8("说明0.txt")) << "the new rows stay unsorted";
    EXPECT_TRUE(frm_->Files().Sort().descending[0]) << "the column keeps its direction";

    ListView_SetItemState(frm_->ListView(), 7, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_EQ(StatusPart(1), LangText(TextId::SelectedItems) + "1");
    frm_->tbCloseClick();
    EXPECT_EQ(StatusPart(1), "") << "the closed view shows no count";
    EXPECT_FALSE(frm_->UnpackEnabled());
}
