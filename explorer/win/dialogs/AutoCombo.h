// An editable combo box that completes typed text from its list.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace quillon {

class AutoCombo {
public:
    AutoCombo() = default;
    AutoCombo(const AutoCombo&) = delete;
    AutoCombo& operator=(const AutoCombo&) = delete;
    ~AutoCombo();

    // height is the closed box's height; the list opens below it.
    bool Create(HWND parent, int id, int x, int y, int width, int height, int itemHeight);
    HWND Handle() const { return hwnd_; }
    HWND Edit() const { return edit_; }
    // Sets the font and keeps the closed box at its designed height.
    void SetFont(HFONT font);

    // Completion of typed characters from the first list entry that begins with the text.
    bool AutoComplete = true;

    std::string Text() const;
    void SetText(const std::string& text);
    void SetItems(const std::vector<std::string>& items);
    std::vector<std::string> Items() const;

private:
    static LRESULT CALLBACK EditProc(HWND w, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR self);
    void Complete();
    void FitHeight();

    HWND hwnd_ = nullptr;
    HWND edit_ = nullptr;
    int height_ = 0;
    bool leadPending_ = false; // the first byte of a double-byte character has been typed
};

}
