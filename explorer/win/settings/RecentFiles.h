// TRecentFile: a most-recent-first list of file names kept as the items of a menu, stored in one
// section of the settings file, reporting the entry the user chose.
#pragma once
#include <windows.h>

#include <functional>
#include <map>
#include <string>

#include "core/RecentList.h"

namespace quillon {

class TIniFile;

class TRecentFile {
public:
    // Raised when the user chose an entry, after the entry has moved to the top.
    using TOnItemClickEvent = std::function<void(TRecentFile& sender, std::string FileName)>;

    // owner: the window that the menu's commands go to. The entries take the command
    // identifiers firstCommand to lastCommand.
    TRecentFile(HWND owner, int firstCommand, int lastCommand);
    ~TRecentFile();
    TRecentFile(const TRecentFile&) = delete;
    TRecentFile& operator=(const TRecentFile&) = delete;

    HWND Owner() const { return owner_; }
    TIniFile* Ini() const { return ini_; }
    void SetIni(TIniFile* ini);
    const std::string& IniSection() const { return list_.IniSection; }
    void SetIniSection(const std::string& section) { list_.IniSection = section; }
    int Max() const { return list_.Max; }
    void SetMax(int max) { list_.Max = max; }
    int Keep() const { return list_.Keep; }
    void SetKeep(int keep) { list_.Keep = keep; }
    bool ShortCaption() const { return list_.ShortCaption; }
    void SetShortCaption(bool on) { list_.ShortCaption = on; }
    // The menu whose items carry the fixed items and the entries; not owned.
    HMENU MenuItem() const { return menu_.menu; }
    void SetMenuItem(HMENU menu) { menu_.menu = menu; }
    TOnItemClickEvent OnItemClick;

    void Add(const std::string& fileName);
    void Clear();
    void LoadFromIni();
    void SaveToIni();
    // The click of the entry with this command identifier; false when no entry has it.
    bool ItemClick(int commandId);
    // The full file name of the entry at a menu index; empty for a fixed item.
    std::string HintAt(int index) const { return menu_.Hint(index); }

    static std::string ShortPathOf(const std::string& path);
    static std::string AbbreviatePath(const std::string& path);

private:
    // The menu's entries: their file names and captions live here, keyed by command identifier.
    struct Menu : RecentMenu {
        HMENU menu = nullptr;
        int first = 0, last = 0;
        struct Entry {
            std::string hint, caption, shortCut;
        };
        std::map<UINT, Entry> entries;

        int Count() const override;
        std::string Hint(int index) const override;
        void Remove(int index) override;
        void Insert(int index, const std::string& caption, const std::string& hint) override;
        void Move(int from, int to) override;
        void SetShortCut(int index, const std::string& shortCut) override;
        bool Place(int index, UINT id, const Entry& e) const;
    };
    struct System : RecentFileSystem {
        bool FileExists(const std::string& path) const override;
        std::string ShortPathOf(const std::string& path) const override { return TRecentFile::ShortPathOf(path); }
    };

    HWND owner_;
    TIniFile* ini_ = nullptr;
    Menu menu_;
    System system_;
    RecentList list_;
};

}
