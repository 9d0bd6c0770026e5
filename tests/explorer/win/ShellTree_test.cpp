#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "win/dialogs/ShellTree.h"

using namespace quillon;

namespace {

// A plain top-level window that passes the tree's notifications on, as a dialog does.
class Host {
public:
    explicit Host(ShellTree& tree) : tree_(tree)
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "ShellTreeTestHost";
        RegisterClassA(&wc);
        hwnd_ = CreateWindowExA(0, wc.lpszClassName, "host", WS_OVERLAPPEDWINDOW, 0, 0, 400, 400, nullptr,
                                nullptr, wc.hInstance, this);
    }
    ~Host() { DestroyWindow(hwnd_); }
    HWND Handle() const { return hwnd_; }

private:
    static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp)
    {
        if (m == WM_NCCREATE)
            SetWindowLongPtrA(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(
                                                    reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams));
        auto self = reinterpret_cast<Host*>(GetWindowLongPtrA(w, GWLP_USERDATA));
        if (m == WM_NOTIFY && self) {
            LRESULT r = 0;
            if (self->tree_.Notify(reinterpret_cast<NMHDR*>(lp), r)) return r;
        }
        return DefWindowProcA(w, m, wp, lp);
    }
    ShellTree& tree_;
    HWND hwnd_;
};

std::string TempPath(const char* name)
{
    char base[MAX_PATH];
    GetTempPathA(sizeof base, base);
    return std::string(base) + name + std::to_string(GetCurrentProcessId());
}

HTREEITEM Next(HWND tree, UINT how, HTREEITEM from)
{
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(from)));
}

struct ShellTreeTest : ::testing::Test {
    ShellTree tree;
    Host host{tree};
    int changes = 0;
    void SetUp() override
    {
        ASSERT_TRUE(tree.Create(host.Handle(), 100, 0, 0, 300, 300));
        tree.onChange = [this] { ++changes; };
    }
};

}

TEST_F(ShellTreeTest, LooksAsDesigned)
{
    HWND t = tree.Handle();
    EXPECT_EQ(SendMessageA(t, TVM_GETINDENT, 0, 0), 19);
    EXPECT_TRUE(GetWindowLongA(t, GWL_STYLE) & TVS_SHOWSELALWAYS);
    EXPECT_NE(SendMessageA(t, TVM_GETIMAGELIST, TVSIL_NORMAL, 0), 0);
    // One root, the desktop, already open.
    HTREEITEM root = Next(t, TVGN_ROOT, nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Next(t, TVGN_NEXT, root), nullptr);
    EXPECT_NE(Next(t, TVGN_CHILD, root), nullptr);
    EXPECT_TRUE(SendMessageA(t, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(root), TVIS_EXPANDED) & TVIS_EXPANDED);
}

TEST_F(ShellTreeTest, DrivesAreReachable)
{
    for (const char* drive : {"C:\\", "Z:\\"}) {
        EXPECT_TRUE(tree.SetSelectedFolderPath(drive)) << drive;
        EXPECT_EQ(tree.SelectedFolderPath(), drive);
    }
    EXPECT_EQ(changes, 2);
}

TEST_F(ShellTreeTest, SetByPathOpensTheBranchesDown)
{
    const std::string top = TempPath("quillon-tree-");
    const std::string deep = top + "\\Sub Folder\\Inner";
    CreateDirectoryA(top.c_str(), nullptr);
    CreateDirectoryA((top + "\\Sub Folder").c_str(), nullptr);
    CreateDirectoryA(deep.c_str(), nullptr);

    EXPECT_TRUE(tree.SetSelectedFolderPath(deep + "\\"));
    EXPECT_EQ(lstrcmpiA(tree.SelectedFolderPath().c_str(), deep.c_str()), 0) << tree.SelectedFolderPath();
    EXPECT_EQ(changes, 1);
    HWND t = tree.Handle();
    HTREEITEM sel = Next(t, TVGN_CARET, nullptr);
    for (HTREEITEM p = Next(t, TVGN_PARENT, sel); p; p = Next(t, TVGN_PARENT, p))
        EXPECT_TRUE(SendMessageA(t, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(p), TVIS_EXPANDED) & TVIS_EXPANDED);

    // The same folder again is no change of the selection.
    EXPECT_TRUE(tree.SetSelectedFolderPath(deep));
    EXPECT_EQ(changes, 1);

    // A folder that is not there leaves the selection alone.
    EXPECT_FALSE(tree.SetSelectedFolderPath(deep + "\\missing"));
    EXPECT_EQ(lstrcmpiA(tree.SelectedFolderPath().c_str(), deep.c_str()), 0);
    EXPECT_FALSE(tree.SetSelectedFolderPath(""));

    RemoveDirectoryA(deep.c_str());
    RemoveDirectoryA((top + "\\Sub Folder").c_str());
    RemoveDirectoryA(top.c_str());
}

TEST_F(ShellTreeTest, VirtualFolderHasNoPath)
{
    ASSERT_TRUE(tree.SetSelectedFolderPath("C:\\"));
    HWND t = tree.Handle();
    // The drive's parent is the computer, a folder without a file-system path.
    HTREEITEM computer = Next(t, TVGN_PARENT, Next(t, TVGN_CARET, nullptr));
    ASSERT_NE(computer, nullptr);
    SendMessageA(t, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(computer));
    EXPECT_EQ(tree.SelectedFolderPath(), "");
    EXPECT_EQ(changes, 2);
}

TEST_F(ShellTreeTest, UserExpandingFillsLazily)
{
    const std::string top = TempPath("quillon-lazy-");
    CreateDirectoryA(top.c_str(), nullptr);
    ASSERT_TRUE(tree.SetSelectedFolderPath(top));
    HWND t = tree.Handle();
    HTREEITEM item = Next(t, TVGN_CARET, nullptr);
    EXPECT_EQ(Next(t, TVGN_CHILD, item), nullptr);
    // A folder made after the tree was built appears when the branch is first opened.
    CreateDirectoryA((top + "\\later").c_str(), nullptr);
    ASSERT_TRUE(tree.SetSelectedFolderPath(top + "\\later"));
    EXPECT_EQ(lstrcmpiA(tree.SelectedFolderPath().c_str(), (top + "\\later").c_str()), 0);
    RemoveDirectoryA((top + "\\later").c_str());
    RemoveDirectoryA(top.c_str());
}
