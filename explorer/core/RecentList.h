// The rules of a most-recent-first file list kept as the items of a menu: fixed items on top,
// then the entries, newest first; stored as keys "0", "1", ... of one settings section.
#pragma once
#include <string>
#include <string_view>

#include "core/IniValues.h"
#include "core/Listing.h"

namespace quillon {

// The menu that carries the list: item indices count the fixed items too.
class RecentMenu {
public:
    virtual ~RecentMenu() = default;
    virtual int Count() const = 0;
    // The full file name of the entry at index (only asked for entries, never fixed items).
    virtual std::string Hint(int index) const = 0;
    // Takes the item out of the menu for good.
    virtual void Remove(int index) = 0;
    // A new entry at index.
    virtual void Insert(int index, const std::string& caption, const std::string& hint) = 0;
    // Takes the entry out of its place and puts it at index `to`; its caption stays.
    virtual void Move(int from, int to) = 0;
    // The short-cut label of an entry; empty for none.
    virtual void SetShortCut(int index, const std::string& shortCut) = 0;
};

// What the list needs of the system.
class RecentFileSystem {
public:
    virtual ~RecentFileSystem() = default;
    // An existing file (not a folder).
    virtual bool FileExists(const std::string& path) const = 0;
    // The short (8.3) form of a path; the path itself when the system gives none.
    virtual std::string ShortPathOf(const std::string& path) const = 0;
};

// The caption form of a path: C:\A\B\setup.exe -> C:\A\..\setup.exe; a file in the drive's
// root or one folder deep keeps its full form.
std::string AbbreviatePath(std::string_view path, const LeadBytes& lead);

class RecentList {
public:
    RecentList(RecentMenu& menu, const RecentFileSystem& system) : menu_(menu), system_(system) {}
    RecentList(const RecentList&) = delete;
    RecentList& operator=(const RecentList&) = delete;

    int Max = 9;
    int Keep = 0;
    bool ShortCaption = false;
    IniStore* Ini = nullptr;
    std::string IniSection;
    LeadBytes Lead;

    // Puts a file name on top (with the short cut F11), trimming the oldest entries first.
    void Add(const std::string& fileName);
    // Removes every entry; the fixed items stay.
    void Clear();
    // Adds the stored entries that name existing files, so that key "0" ends on top.
    void LoadFromIni();
    // Erases the section and writes the entries, top first, as keys "0", "1", ...; errors of
    // the settings file go to the caller.
    void SaveToIni() const;
    // The entry at index was chosen: moves it to the top and gives its file name.
    std::string Choose(int index);

    // The most entries a list holds: a limit below 1 keeps one.
    int Limit() const { return Max < 1 ? 1 : Max; }

private:
    RecentMenu& menu_;
    const RecentFileSystem& system_;
};

}
