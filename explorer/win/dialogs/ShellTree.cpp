#include "win/dialogs/ShellTree.h"

#include "win/base/Files.h"

#include <commctrl.h>
#include <shlwapi.h>

#include <algorithm>

namespace quillon {

namespace {

// Full form of a path without its trailing backslash ("C:\" becomes "C:"), for comparing.
std::string ComparablePath(const std::string& path)
{
    if (path.empty()) return {};
    std::string full = FullPathName(path);
    if (full.empty()) full = path;
    const char* last = CharPrevA(full.c_str(), full.c_str() + full.size());
    if (*last == '\\' && last == full.c_str() + full.size() - 1) full.pop_back();
    return full;
}

bool SameText(const std::string& a, const std::string& b)
{
    return lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

// Whether target lies inside folder (both comparable paths).
bool IsInside(const std::string& folder, const std::string& target)
{
    return !folder.empty() && target.size() > folder.size() && target[folder.size()] == '\\' &&
           SameText(target.substr(0, folder.size()), folder);
}

std::string PathOf(PCIDLIST_ABSOLUTE pidl)
{
    char buf[MAX_PATH];
    if (!SHGetPathFromIDListA(pidl, buf)) return {};
    return buf;
}

void IconsOf(PCIDLIST_ABSOLUTE pidl, int& normal, int& open)
{
    SHFILEINFOA sfi{};
    const UINT base = SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON;
    SHGetFileInfoA(reinterpret_cast<LPCSTR>(pidl), 0, &sfi, sizeof sfi, base);
    normal = sfi.iIcon;
    sfi = SHFILEINFOA{};
    SHGetFileInfoA(reinterpret_cast<LPCSTR>(pidl), 0, &sfi, sizeof sfi, base | SHGFI_OPENICON);
    open = sfi.iIcon;
}

}

ShellTree::ShellTree()
{
    SHGetDesktopFolder(desktop_.Put());
}

ShellTree::~ShellTree()
{
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

bool ShellTree::Create(HWND parent, int id, int x, int y, int width, int height)
{
    hwnd_ = CreateWindowExA(WS_EX_CLIENTEDGE, WC_TREEVIEWA, "",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                                TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                            x, y, width, height, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    if (!hwnd_ || !desktop_) return false;
    constexpr int kIndent = 19; // pixels a branch stands in from its parent, as designed
    SendMessageA(hwnd_, TVM_SETINDENT, kIndent, 0);

    ITEMIDLIST* root = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(hwnd_, CSIDL_DESKTOP, &root)) || !root) return false;
    auto node = std::make_unique<Node>();
    node->absolute.reset(root);
    node->path = PathOf(root);

    // The system's small-icon list is shared: the tree only borrows it.
    SHFILEINFOA sfi{};
    auto images = reinterpret_cast<HIMAGELIST>(SHGetFileInfoA(
        reinterpret_cast<LPCSTR>(root), 0, &sfi, sizeof sfi,
        SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_DISPLAYNAME));
    if (images) SendMessageA(hwnd_, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));

    HTREEITEM item = Insert(TVI_ROOT, std::move(node), sfi.szDisplayName, true);
    SendMessageA(hwnd_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
    return true;
}

HTREEITEM ShellTree::Insert(HTREEITEM parent, std::unique_ptr<Node> node, const std::string& name, bool hasChildren)
{
    int image = 0, open = 0;
    IconsOf(node->absolute.get(), image, open);
    TVINSERTSTRUCTA ins{};
    ins.hParent = parent;
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
    ins.item.pszText = const_cast<char*>(name.c_str());
    ins.item.iImage = image;
    ins.item.iSelectedImage = open;
    ins.item.cChildren = hasChildren ? 1 : 0;
    ins.item.lParam = reinterpret_cast<LPARAM>(node.get());
    auto item = reinterpret_cast<HTREEITEM>(SendMessageA(hwnd_, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&ins)));
    if (item) nodes_.push_back(std::move(node));
    return item;
}

ShellTree::Node* ShellTree::NodeOf(HTREEITEM item) const
{
    if (!item) return nullptr;
    TVITEMA tv{};
    tv.mask = TVIF_PARAM;
    tv.hItem = item;
    if (!SendMessageA(hwnd_, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv))) return nullptr;
    return reinterpret_cast<Node*>(tv.lParam);
}

void ShellTree::Fill(HTREEITEM item)
{
    Node* node = NodeOf(item);
    if (!node || node->filled) return;
    node->filled = true;

    ComPtr<IShellFolder> folder;
    if (node->absolute->mkid.cb == 0) {
        desktop_->AddRef();
        *folder.Put() = desktop_.Get();
    } else if (FAILED(desktop_->BindToObject(node->absolute.get(), nullptr, IID_IShellFolder, folder.PutVoid()))) {
        folder.Reset();
    }

    struct Child {
        Pidl relative;
        std::string name;
        SFGAOF attrs;
    };
    std::vector<Child> children;
    ComPtr<IEnumIDList> list;
    if (folder && folder->EnumObjects(hwnd_, SHCONTF_FOLDERS, list.Put()) == S_OK && list) {
        ITEMIDLIST* raw = nullptr;
        while (list->Next(1, &raw, nullptr) == S_OK) {
            Pidl child(raw);
            PCUITEMID_CHILD one = child.get();
            SFGAOF attrs = SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR | SFGAO_STREAM;
            if (FAILED(folder->GetAttributesOf(1, &one, &attrs))) continue;
            // Archives are streams that the shell also calls folders: not a destination.
            if (!(attrs & SFGAO_FOLDER) || (attrs & SFGAO_STREAM)) continue;
            STRRET str{};
            char name[MAX_PATH] = "";
            if (SUCCEEDED(folder->GetDisplayNameOf(one, SHGDN_INFOLDER, &str)))
                StrRetToBufA(&str, one, name, sizeof name);
            children.push_back({std::move(child), name, attrs});
        }
    }
    IShellFolder* cmp = folder.Get();
    std::stable_sort(children.begin(), children.end(), [cmp](const Child& a, const Child& b) {
        HRESULT hr = cmp->CompareIDs(0, a.relative.get(), b.relative.get());
        return SUCCEEDED(hr) && static_cast<short>(HRESULT_CODE(hr)) < 0;
    });

    for (Child& c : children) {
        auto n = std::make_unique<Node>();
        n->absolute.reset(ILCombine(node->absolute.get(), c.relative.get()));
        if (!n->absolute) continue;
        n->path = PathOf(n->absolute.get());
        n->fileSystemAncestor = (c.attrs & SFGAO_FILESYSANCESTOR) != 0;
        Insert(item, std::move(n), c.name, (c.attrs & SFGAO_HASSUBFOLDER) != 0);
    }
    if (children.empty()) {
        TVITEMA tv{};
        tv.mask = TVIF_CHILDREN;
        tv.hItem = item;
        tv.cChildren = 0;
        SendMessageA(hwnd_, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
    }
}

std::string ShellTree::SelectedFolderPath() const
{
    auto item = reinterpret_cast<HTREEITEM>(SendMessageA(hwnd_, TVM_GETNEXTITEM, TVGN_CARET, 0));
    Node* node = NodeOf(item);
    return node ? node->path : std::string();
}

HTREEITEM ShellTree::Find(HTREEITEM from, const std::string& target, int depth)
{
    Fill(from);
    std::vector<HTREEITEM> virtuals;
    for (auto c = reinterpret_cast<HTREEITEM>(SendMessageA(hwnd_, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(from)));
         c; c = reinterpret_cast<HTREEITEM>(SendMessageA(hwnd_, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(c)))) {
        Node* n = NodeOf(c);
        if (!n) continue;
        if (n->path.empty()) {
            if (n->fileSystemAncestor) virtuals.push_back(c);
            continue;
        }
        const std::string p = ComparablePath(n->path);
        if (SameText(p, target)) return c;
        if (IsInside(p, target)) {
            if (HTREEITEM found = Find(c, target, depth + 1)) return found;
        }
    }
    // Drives hang below virtual folders such as the computer; look there only near the top.
    if (depth < 2) {
        for (HTREEITEM v : virtuals)
            if (HTREEITEM found = Find(v, target, depth + 1)) return found;
    }
    return nullptr;
}

bool ShellTree::SetSelectedFolderPath(const std::string& path)
{
    const std::string target = ComparablePath(path);
    if (target.empty() || !hwnd_) return false;
    auto root = reinterpret_cast<HTREEITEM>(SendMessageA(hwnd_, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    Node* rootNode = NodeOf(root);
    if (!rootNode) return false;
    HTREEITEM found = SameText(ComparablePath(rootNode->path), target) ? root : Find(root, target, 0);
    if (!found) return false;
    for (auto p = reinterpret_cast<HTREEITEM>(SendMessageA(hwnd_, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(found)));
         p; p = reinterpret_cast<HTREEITEM>(SendMessageA(hwnd_, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(p))))
        SendMessageA(hwnd_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(p));
    SendMessageA(hwnd_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(found));
    SendMessageA(hwnd_, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(found));
    return true;
}

bool ShellTree::Notify(const NMHDR* hdr, LRESULT& result)
{
    if (!hdr || hdr->hwndFrom != hwnd_) return false;
    switch (hdr->code) {
    case TVN_ITEMEXPANDINGA:
    case TVN_ITEMEXPANDINGW: {
        auto nm = reinterpret_cast<const NMTREEVIEWA*>(hdr);
        if (nm->action & TVE_EXPAND) Fill(nm->itemNew.hItem);
        result = FALSE;
        return true;
    }
    case TVN_SELCHANGEDA:
    case TVN_SELCHANGEDW:
        if (onChange) onChange();
        result = 0;
        return true;
    default:
        return false;
    }
}

}
