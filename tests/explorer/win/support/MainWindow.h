// Tests on a main window made in this process, its program folder a temporary one.
#pragma once
#include "support/TestPaths.h"

#include "win/mainwindow/Mainfrm.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The language unit is started in the program folder before the window is made and ended
// after the window has gone; messages left over are dropped between tests.
class MainWindowTest : public ::testing::Test {
protected:
    explicit MainWindowTest(const std::string& tag) : folder_(tag) {}
    void TearDown() override;

    // The language unit with these parameters (a module copied in as Languages\1033.lng first
    // when given), then the window.
    void Start(const std::vector<std::string>& params = {}, const char* module = nullptr);
    void StartLanguage(const std::vector<std::string>& params = {}, const char* module = nullptr);
    // A fresh window on the folder as it is now; the one before goes without saving.
    void MakeWindow();

    // The captions of the list's rows, top first; a row's sub-item as the list asks the window for it.
    std::vector<std::string> Captions();
    std::string SubItem(int item, int sub);
    // The caption of a column's header.
    std::string HeaderCaption(int column);

    testpaths::TempFolder folder_;
    std::unique_ptr<quillon::TFrmMain> frm_;

private:
    bool started_ = false;
};
