// A tree of the shell's folders from the desktop down, filled as the user opens branches.
#pragma once
#include <windows.h>
#include <shlobj.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillon {

struct PidlFree {
    void operator()(ITEMIDLIST* p) const { CoTaskMemFree(p); }
};
using Pidl = std::unique_ptr<ITEMIDLIST, PidlFree>;

// An owned COM interface pointer.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ComPtr& operator=(ComPtr&& o) noexcept
    {
        if (this != &o) {
            Reset();
            p_ = o.p_;
            o.p_ = nullptr;
        }
        return *this;
    }
    ~ComPtr() { Reset(); }
    void Reset()
    {
        if (p_) p_->Release();
        p_ = nullptr;
    }
    T* Get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // For calls that hand out a new reference.
    T** Put()
    {
        Reset();
        return &p_;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }

private:
    T* p_ = nullptr;
};

// COM for the calling thread, as long as the owner lives.
class ComApartment {
public:
    ComApartment() : ok_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComApartment()
    {
        if (ok_) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool ok_;
};

class ShellTree {
public:
    ShellTree();
    ~ShellTree();
    ShellTree(const ShellTree&) = delete;
    ShellTree& operator=(const ShellTree&) = delete;

    // Creates the tree view as a child of parent; the parent passes its WM_NOTIFY on to Notify.
    bool Create(HWND parent, int id, int x, int y, int width, int height);
    HWND Handle() const { return hwnd_; }

    // File-system path of the selected folder; empty for a folder that has none.
    std::string SelectedFolderPath() const;
    // Opens the branches down to the folder of path and selects it; false when it is not found.
    bool SetSelectedFolderPath(const std::string& path);

    // Raised whenever the selection changes, by the user or by SetSelectedFolderPath.
    std::function<void()> onChange;

    // Handles the tree's notifications; true when result holds the answer.
    bool Notify(const NMHDR* hdr, LRESULT& result);

private:
    struct Node {
        Pidl absolute;
        std::string path; // file-system path, empty for a virtual folder
        bool filled = false;
        bool fileSystemAncestor = false;
    };

    HTREEITEM Insert(HTREEITEM parent, std::unique_ptr<Node> node, const std::string& name, bool hasChildren);
    void Fill(HTREEITEM item);
    Node* NodeOf(HTREEITEM item) const;
    HTREEITEM Find(HTREEITEM from, const std::string& target, int depth);

    ComApartment com_;
    ComPtr<IShellFolder> desktop_;
    HWND hwnd_ = nullptr;
    std::vector<std::unique_ptr<Node>> nodes_;
};

}
