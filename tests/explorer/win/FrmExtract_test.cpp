/*
 * Shows the folder dialog modally for real and checks its layout, its buttons and keys, and the
 * data it hands back. Each test makes an owner window, a form and its data, then calls RunDialog,
 * which runs the dialog on the test's thread and a script on a second thread. The script works the
 * dialog through a Driver and stores what it finds in captured locals. The assertions read those
 * locals after the second thread has been joined, so they need no lock. A dialog that a script
 * leaves open is cancelled by the Driver, which is why several tests expect kModalCancel.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <functional>
#include <thread>

#include "support/Dialogs.h"
#include "win/dialogs/FrmExtract.h"
#include "win/language/LangUnit.h"

using namespace quillon;

namespace {

// The send crosses to the dialog's thread and returns once that thread has answered. Text beyond
// 1023 bytes is cut, and a window that gives nothing leaves the buffer empty.
std::string TextOf(HWND w)
{
    char buf[1024] = "";
    SendMessageA(w, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf));
    return buf;
}

// Ignores case, as Windows paths normally do, so another spelling of the same folder still
// matches.
bool SameText(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }

// Stops at three characters so that a drive root keeps its backslash: "C:\x\" becomes "C:\x", but
// "C:\" stays.
std::string Trimmed(std::string s)
{
    while (s.size() > 3 && s.back() == '\\') s.pop_back();
    return s;
}

// Drives the dialog from a second thread while the test's thread runs it modally.
class Driver {
public:
    // Must be constructed on the thread that will run the dialog, because the thread id taken here
    // decides whose windows and focus are looked at later.
    explicit Driver(TFrmExtract& form) : form_(form), ui_(GetCurrentThreadId()) {}

    // The scripts take a null handle as the sign that the dialog has closed.
    HWND Dialog() const { return form_.Handle(); }

    bool WaitFor(const std::function<bool()>& cond, int ms = 5000) { return dialogs::WaitFor(cond, ms); }
    bool WaitShown()
    {
        // The handle is read once, so both checks concern the same window even if the dialog
        // closes in between.
        return WaitFor([this] { HWND d = Dialog(); return d && IsWindowVisible(d); });
    }
    // The first message box over the dialog, or null.
    HWND MessageBoxWindow()
    {
        // Whatever else the helper lists for the dialog's thread counts as the message box. Once
        // the dialog is gone its handle is null and excludes nothing.
        for (HWND w : dialogs::OfThread(ui_))
            if (w != Dialog()) return w;
        return nullptr;
    }
    HWND WaitMessageBox(int ms = 5000)
    {
        HWND box = nullptr;
        // The condition stores the handle as it tests it, so the box that ended the wait is the
        // one returned. After a timeout it is null.
        WaitFor([&] { return (box = MessageBoxWindow()) != nullptr; }, ms);
        return box;
    }
    HWND FocusOfUi()
    {
        // GetFocus would answer for the calling thread only, and scripts run on another one. The
        // size has to be set before the call; if the call fails, the zeroed record yields null.
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(ui_, &info);
        return info.hwndFocus;
    }
    // Whether the path box, or the edit field inside it, has the focus.
    bool FocusOnBox()
    {
        HWND f = FocusOfUi();
        return f == form_.CbPath.Handle() || f == form_.CbPath.Edit();
    }
    // Posted, not sent: the handler of OK may sit inside a message box, and a send would then
    // block the very thread that has to close that box.
    void Click(HWND button) { PostMessageA(button, BM_CLICK, 0, 0); }
    void SetBoxText(const std::string& s)
    {
        // Sent, so the text is in place before a click posted afterwards is handled.
        SendMessageA(form_.CbPath.Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s.c_str()));
    }
    std::string BoxText() { return TextOf(form_.CbPath.Handle()); }
    // Whatever happens, the dialog does not stay open after the script.
    void CloseAll()
    {
        // Makes at most five rounds of up to a second each. A message box runs its own loop on top
        // of the dialog's, so it is answered first and the cancel follows; if the dialog is still
        // there, the next round repeats both.
        for (int i = 0; i < 5 && Dialog(); ++i) {
            if (HWND box = MessageBoxWindow()) PostMessageA(box, WM_COMMAND, IDOK, 0);
            PostMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            WaitFor([this] { return Dialog() == nullptr; }, 1000);
        }
    }

private:
    TFrmExtract& form_;
    DWORD ui_;
};

// A visible window at a fixed place, against which the centring of the dialog can be measured. It
// has to be created and destroyed on the same thread, since DestroyWindow refuses windows of other
// threads.
class Owner {
public:
    Owner()
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "FrmExtractTestOwner";
        // From the second Owner in a process on, this fails because the class already exists. The
        // result is ignored and the window is created from the class registered earlier.
        RegisterClassA(&wc);
        hwnd_ = CreateWindowExA(0, wc.lpszClassName, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 120, 90, 650, 445,
                                nullptr, nullptr, wc.hInstance, nullptr);
    }
    ~Owner() { DestroyWindow(hwnd_); }
    HWND Handle() const { return hwnd_; }

private:
    HWND hwnd_;
};

// Runs the dialog on this thread and script on a second one; the script's findings come back
// through its captures and are checked here.
int RunDialog(TFrmExtract& form, HWND owner, ExtractDialogData& data, const std::function<void(Driver&)>& script)
{
    Driver driver(form);
    // Started before ShowModal, which does not return until the dialog has closed.
    std::thread t([&] {
        // If the dialog does not appear in time the script is skipped, and the test's locals keep
        // their starting values. CloseAll runs in either case, also after a script that returned
        // early.
        if (driver.WaitShown()) script(driver);
        driver.CloseAll();
    });
    const int result = form.ShowModal(owner, data);
    // Joining before the return makes the script's writes visible to the caller's assertions and
    // keeps its captured references from outliving the locals.
    t.join();
    return result;
}

// GetTempPathA ends its result with a backslash, so the name is simply appended. The process id
// keeps simultaneous runs apart, and the caller removes the folder.
std::string TempFolder(const char* name)
{
    char base[MAX_PATH];
    GetTempPathA(sizeof base, base);
    std::string p = std::string(base) + name + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(p.c_str(), nullptr);
    return p;
}

// Passing the rectangle as two points converts both corners in one call; the null source window
// stands for screen coordinates.
RECT ClientRectOf(HWND dialog, HWND child)
{
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}

// The script only reads, so the dialog ends through CloseAll and the result is that of a cancel.
TEST(FrmExtract, AsDesigned)
{
    Owner owner;
    TFrmExtract form;
    ExtractDialogData data;
    data.openDestDir = true;
    data.destinations = {"D:\\one", "E:\\two"};
    data.destination = "C:\\x\\setup\\";

    RECT client{}, frame{}, ownerRect{};
    std::string caption, box, label, check, view, ok, cancel;
    std::vector<std::string> items;
    bool checked = false, defaultOk = false;
    std::vector<RECT> rects;
    std::vector<HWND> tabOrder;
    std::string face;
    int rc = RunDialog(form, owner.Handle(), data, [&](Driver& d) {
        HWND dlg = d.Dialog();
        LOGFONTA lf{};
        GetObjectA(reinterpret_cast<HFONT>(SendMessageA(form.LbPath, WM_GETFONT, 0, 0)), sizeof lf, &lf);
        face = lf.lfFaceName;
        GetClientRect(dlg, &client);
        GetWindowRect(dlg, &frame);
        GetWindowRect(owner.Handle(), &ownerRect);
        caption = TextOf(dlg);
        box = d.BoxText();
        items = form.CbPath.Items();
        checked = SendMessageA(form.IsOpenDestDir, BM_GETCHECK, 0, 0) == BST_CHECKED;
        // The low four bits of a button's style hold its type.
        defaultOk = (GetWindowLongA(form.CmdOk, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
        label = TextOf(form.LbPath);
        check = TextOf(form.IsOpenDestDir);
        view = TextOf(form.CmdViewPath);
        ok = TextOf(form.CmdOk);
        cancel = TextOf(form.CmdCancel);
        // The order of this list must match that of the expected rectangles below, which are
        // compared by index.
        for (HWND c : {form.CbPath.Handle(), form.RzShellTree.Handle(), form.CmdOk, form.CmdCancel, form.CmdViewPath,
                       form.IsOpenDestDir, form.LbPath})
            rects.push_back(ClientRectOf(dlg, c));
        // A null start gives the first tab stop. The walk wraps round at the end, so it is limited
        // to the six stops expected.
        HWND c = GetNextDlgTabItem(dlg, nullptr, FALSE);
        for (int i = 0; i < 6 && c; ++i, c = GetNextDlgTabItem(dlg, c, FALSE)) tabOrder.push_back(c);
    });
    EXPECT_EQ(rc, TFrmExtract::kModalCancel);
    EXPECT_EQ(client.right, 313);
    EXPECT_EQ(client.bottom, 326);
    EXPECT_EQ(caption, "\xCC\xE1\xC8\xA1"); // 提取 in code page 936
    // Centred on the owner.
    EXPECT_NEAR((frame.left + frame.right) / 2, (ownerRect.left + ownerRect.right) / 2, 1);
    // One pixel of tolerance covers the integer halving of odd sizes.
    EXPECT_NEAR((frame.top + frame.bottom) / 2, (ownerRect.top + ownerRect.bottom) / 2, 1);
    EXPECT_EQ(box, "C:\\x\\setup\\");
    EXPECT_EQ(items, data.destinations);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(defaultOk);
    // Font text 101 begins with the face name.
    const std::string font101 = LangText(TextId::WindowFont);
    // The face is the part before the first comma or semicolon, so "Arial,12" would give "Arial".
    EXPECT_EQ(face, font101.substr(0, font101.find_first_of(",;")));
    EXPECT_EQ(label, LangText(TextId::DestinationLabel));
    EXPECT_EQ(check, LangText(TextId::OpenDestinationBox));
    EXPECT_EQ(view, LangText(TextId::ShowButton));
    EXPECT_EQ(ok, LangText(TextId::OkButton));
    EXPECT_EQ(cancel, LangText(TextId::CancelButton));
    // Left, top, right and bottom in client pixels. The path box, for example, runs from 16 to 297
    // in a client area 313 wide, which leaves 16 on both sides.
    const RECT want[] = {{16, 32, 297, 52}, {16, 64, 297, 257}, {133, 289, 208, 314}, {221, 289, 296, 314},
                         {224, 8, 297, 29}, {16, 264, 241, 281}, {16, 16, 196, 28}};
    // Stops the test here if the script never ran, since the loop indexes seven entries.
    ASSERT_EQ(rects.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(rects[i].left, want[i].left) << "control " << i;
        EXPECT_EQ(rects[i].top, want[i].top) << "control " << i;
        EXPECT_EQ(rects[i].right, want[i].right) << "control " << i;
        // The box cannot be lower than its font needs (the stand-in for SimSun here is taller).
        if (i == 0)
            EXPECT_NEAR(rects[i].bottom, want[i].bottom, 2) << "control " << i;
        else
            EXPECT_EQ(rects[i].bottom, want[i].bottom) << "control " << i;
    }
    const std::vector<HWND> wantTabs = {form.CbPath.Handle(), form.RzShellTree.Handle(), form.CmdOk,
                                        form.CmdCancel,       form.CmdViewPath,          form.IsOpenDestDir};
    EXPECT_EQ(tabOrder, wantTabs);
}

// Follows a refusal step by step: the box appears with the right text, it closes, the focus
// returns and the dialog is still open. Each step has its own flag, so a failure shows how far it
// got.
TEST(FrmExtract, OkWithEmptyBoxIsRefused)
{
    Owner owner;
    TFrmExtract form;
    ExtractDialogData data;
    data.destination = "";
    bool boxShown = false, boxText = false, boxClosed = false, focusBack = false, handled = false;
    bool stillOpen = false, focusOnBox = false;
    int rc = RunDialog(form, owner.Handle(), data, [&](Driver& d) {
        d.Click(form.CmdOk);
        HWND box = d.WaitMessageBox();
        boxShown = box != nullptr;
        // The remaining flags stay false and CloseAll ends the dialog.
        if (!box) return;
        boxText = dialogs::ShowsStatic(box, LangText(TextId::InvalidDestination));
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        boxClosed = d.WaitFor([&] { return d.MessageBoxWindow() == nullptr; });
        // The box is hidden before its loop ends; the focus comes back when it has ended.
        focusBack = d.WaitFor([&] { return d.FocusOnBox(); });
        // Answered only once OK's handler has returned to the dialog's loop.
        handled = SendMessageTimeoutA(d.Dialog(), WM_NULL, 0, 0, SMTO_NORMAL, 5000, nullptr) != 0;
        // Looks again after the handler has returned, because a late close or change of focus
        // would escape the earlier waits.
        stillOpen = d.Dialog() && IsWindowVisible(d.Dialog());
        focusOnBox = d.FocusOnBox();
    });
    EXPECT_TRUE(boxShown);
    EXPECT_TRUE(boxText);
    EXPECT_TRUE(boxClosed) << "the message box stays open";
    EXPECT_TRUE(focusBack) << "the focus never came back to the path box";
    EXPECT_TRUE(handled) << "OK's handler never returned";
    EXPECT_TRUE(stillOpen) << "the dialog closed after the refusal";
    EXPECT_TRUE(focusOnBox) << "the path box lost the focus again";
    EXPECT_EQ(rc, TFrmExtract::kModalCancel);
}

// A question mark or a vertical bar in the path is refused, while forward slashes are accepted and
// come back unconverted.
TEST(FrmExtract, InvalidTextsAreRefusedAndValidOnesAccepted)
{
    struct Case { const char* text; bool accepted; };
    const Case cases[] = {{"D:\\out?\\x", false}, {"D:\\a|b", false}, {"D:/out/x", true}, {"D:\\out", true}};
    for (const Case& c : cases) {
        Owner owner;
        TFrmExtract form;
        ExtractDialogData data;
        bool boxShown = false;
        int rc = RunDialog(form, owner.Handle(), data, [&](Driver& d) {
            d.SetBoxText(c.text);
            d.Click(form.CmdOk);
            // Waits for either outcome, so a wrong one is noticed at once instead of after the
            // timeout.
            d.WaitFor([&] { return d.Dialog() == nullptr || d.MessageBoxWindow() != nullptr; });
            boxShown = d.MessageBoxWindow() != nullptr;
        });
        EXPECT_EQ(boxShown, !c.accepted) << c.text;
        EXPECT_EQ(rc, c.accepted ? TFrmExtract::kModalOk : TFrmExtract::kModalCancel) << c.text;
        // The destination started empty, and a cancelled dialog must leave it so.
        EXPECT_EQ(data.destination, c.accepted ? c.text : "") << c.text;
    }
}

TEST(FrmExtract, EnterConfirmsAndEscCancels)
{
    struct Case { WPARAM key; int result; };
    for (const Case& c : {Case{VK_RETURN, TFrmExtract::kModalOk}, Case{VK_ESCAPE, TFrmExtract::kModalCancel}}) {
        Owner owner;
        TFrmExtract form;
        ExtractDialogData data;
        data.destination = "D:\\by key";
        bool closedByKey = false;
        int rc = RunDialog(form, owner.Handle(), data, [&](Driver& d) {
            // Keys reach the dialog through its message loop, as typed keys do.
            PostMessageA(form.CbPath.Edit(), WM_KEYDOWN, c.key, 0);
            // CloseAll also ends in kModalCancel, so for Esc the result alone would not prove that
            // the key did anything.
            closedByKey = d.WaitFor([&] { return d.Dialog() == nullptr; });
        });
        EXPECT_TRUE(closedByKey) << "key " << c.key;
        EXPECT_EQ(rc, c.result) << "key " << c.key;
    }
}

// Cancelling must neither check the now empty path nor write back the changed text and check mark.
TEST(FrmExtract, CancelClosesWithoutMessage)
{
    Owner owner;
    TFrmExtract form;
    ExtractDialogData data;
    data.openDestDir = true;
    data.destination = "D:\\kept";
    bool closed = false, boxShown = false;
    int rc = RunDialog(form, owner.Handle(), data, [&](Driver& d) {
        d.SetBoxText("");
        d.Click(form.IsOpenDestDir);
        d.Click(form.CmdCancel);
        // The wait ends on a close or on a message box; the last test tells the two apart.
        closed = d.WaitFor([&] { return d.Dialog() == nullptr || d.MessageBoxWindow() != nullptr; }) && !d.Dialog();
        boxShown = d.MessageBoxWindow() != nullptr;
    });
    EXPECT_TRUE(closed);
    EXPECT_FALSE(boxShown);
    EXPECT_EQ(rc, TFrmExtract::kModalCancel);
    EXPECT_TRUE(data.openDestDir);
    EXPECT_EQ(data.destination, "D:\\kept");
}

TEST(FrmExtract, OkGivesTextAndCheckBack)
{
    Owner owner;
    TFrmExtract form;
    ExtractDialogData data;
    data.destination = "D:\\proposed\\";
    int rc = RunDialog(form, owner.Handle(), data, [&](Driver& d) {
        // One click is expected to leave the box checked, so the test relies on openDestDir
        // starting false.
        d.Click(form.IsOpenDestDir);
        // The outer spaces and the final backslash must come back exactly as typed.
        d.SetBoxText(" D:\\typed\\ ");
        d.Click(form.CmdOk);
        d.WaitFor([&] { return d.Dialog() == nullptr; });
    });
    EXPECT_EQ(rc, TFrmExtract::kModalOk);
    EXPECT_TRUE(data.openDestDir);
    EXPECT_EQ(data.destination, " D:\\typed\\ ");
}

TEST(FrmExtract, ShowButtonWalksUpAndTreeFillsTheBox)
{
    const std::string top = TempFolder("quillon-dlg-");
    Owner owner;
    TFrmExtract form;
    ExtractDialogData data;
    std::string afterShow, treePath, afterChoice, typedKept;
    int rc = RunDialog(form, owner.Handle(), data, [&](Driver& d) {
        // Only top exists: top\b\c gives top\b\, then top\b, then top\ .
        d.SetBoxText(top + "\\b\\c");
        // Sent, so the handler has finished before the box and the tree are read.
        SendMessageA(form.CmdViewPath, BM_CLICK, 0, 0);
        afterShow = d.BoxText();
        treePath = form.RzShellTree.SelectedFolderPath();
        // The tree already has that folder: the box keeps what was typed.
        d.SetBoxText(top + "\\new");
        SendMessageA(form.CmdViewPath, BM_CLICK, 0, 0);
        typedKept = d.BoxText();
        // The user picks the parent folder in the tree: the whole text is replaced.
        HWND t = form.RzShellTree.Handle();
        auto sel = reinterpret_cast<HTREEITEM>(SendMessageA(t, TVM_GETNEXTITEM, TVGN_CARET, 0));
        auto parent = reinterpret_cast<HTREEITEM>(SendMessageA(t, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(sel)));
        // Selecting by message makes the tree notify its parent of the change, much as a user's
        // choice does.
        SendMessageA(t, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(parent));
        afterChoice = d.BoxText();
        d.Click(form.CmdOk);
        d.WaitFor([&] { return d.Dialog() == nullptr; });
    });
    RemoveDirectoryA(top.c_str());
    EXPECT_TRUE(SameText(Trimmed(afterShow), top)) << afterShow;
    EXPECT_EQ(afterShow, treePath);
    EXPECT_EQ(typedKept, top + "\\new");
    // For "C:\Temp\quillon-dlg-7" this is "C:\Temp".
    const std::string parentOfTop = top.substr(0, top.rfind('\\'));
    EXPECT_TRUE(SameText(Trimmed(afterChoice), parentOfTop)) << afterChoice;
    EXPECT_EQ(rc, TFrmExtract::kModalOk);
    EXPECT_EQ(data.destination, afterChoice);
}

// Relies on the machine having no such folder on drive Q. The script leaves the dialog to
// CloseAll, so the result is not looked at.
TEST(FrmExtract, ShowButtonWithoutExistingFolderChangesNothing)
{
    Owner owner;
    TFrmExtract form;
    ExtractDialogData data;
    std::string text;
    RunDialog(form, owner.Handle(), data, [&](Driver& d) {
        d.SetBoxText("Q:\\no\\such");
        SendMessageA(form.CmdViewPath, BM_CLICK, 0, 0);
        text = d.BoxText();
    });
    EXPECT_EQ(text, "Q:\\no\\such");
}

TEST(FrmExtract, TypingCompletesFromTheHistory)
{
    Owner owner;
    TFrmExtract form;
    ExtractDialogData data;
    data.destinations = {"E:\\other", "D:\\Downloads\\tool"};
    std::string completed, afterBackspace;
    DWORD selStart = 0, selEnd = 0;
    RunDialog(form, owner.Handle(), data, [&](Driver& d) {
        HWND edit = form.CbPath.Edit();
        d.SetBoxText("");
        // The cast keeps a byte above 127 from being sign-extended into a different character
        // code.
        for (char ch : std::string("d:\\d")) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(ch), 0);
        completed = d.BoxText();
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart), reinterpret_cast<LPARAM>(&selEnd));
        // Backspace removes the selected completion, and the shorter text must not be completed
        // again at once.
        SendMessageA(edit, WM_CHAR, VK_BACK, 0);
        afterBackspace = d.BoxText();
    });
    EXPECT_EQ(completed, "D:\\Downloads\\tool");
    // The four typed characters stay outside the selection, which covers the added part from 4 to
    // 17. The completed text takes its capitals from the history, so "D:\D" remains after the
    // backspace.
    EXPECT_EQ(selStart, 4u);
    EXPECT_EQ(selEnd, completed.size());
    EXPECT_EQ(afterBackspace, "D:\\D");
}
