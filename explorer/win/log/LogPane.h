// The log pane: a read-only multi-line edit that shows the unpacker's output. Laying out text
// and scrolling the pane cost far more per write than the reads that bring the text, so what
// arrives is held back and written in one piece when the window's messages are next handled
// (at most every so often) and when a run ends. The line limit then leaves exactly what
// writing each chunk on its own would have left, and text it would have removed before the
// pane is next painted is never written.
#pragma once
#include "core/LogLines.h"
#include "win/base/AnsiText.h"
#include "win/base/WinBase.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace quillon {

// Lines as the pane lays them out. A line whose characters' widths in the pane's font fit its
// width takes one line; any other is laid out in a hidden edit of the same kind and width.
class EditLineMeasure : public LineMeasure {
public:
    EditLineMeasure();
    // Takes the pane's font and width as they are now.
    void Prepare(HWND pane);
    LineLayout Layout(std::string_view line) override;

private:
    bool FitsOneLine(std::string_view line);
    LineLayout LaidOut(std::string_view line);

    HWND pane_ = nullptr;
    HFONT font_ = nullptr;
    RECT format_{};
    int maxCharWidth_ = 0;
    int ascii_[128] = {};
    std::unordered_map<unsigned, int> doubleByte_; // widths of double-byte characters met so far
    LeadBytes lead_ = AnsiLeadBytes();
    bool probeSynced_ = false; // the hidden edit has the pane's width and font of this Prepare
    Owned<HDC, DeleteDC> dc_;
    Owned<HWND, DestroyWindow> probe_;
};

// The log pane operations on a multi-line edit control.
namespace logpane {
// Lines as the control shows them (long lines wrapped), an empty last line not counted.
int ShownLineCount(HWND edit);
// Appends at the end without re-sending the whole text; raises the control's text limit first.
void Append(HWND edit, const std::string& text);
void Clear(HWND edit);
void ScrollToBottom(HWND edit);
}

class LogPane {
public:
    // Makes the pane's read-only edit in parent; a right click on it asks menuOwner for the
    // log menu (WM_CONTEXTMENU).
    HWND Create(HWND parent, int id, HWND menuOwner);
    // Writes to an edit made elsewhere.
    void Attach(HWND edit) { edit_ = edit; }
    HWND Handle() const { return edit_; }

    // Text appended as it is (the command line of a run).
    void Append(const std::string& text);
    // A chunk of output: the pane is emptied first when it shows at least maxLines lines, and
    // scrolled to its bottom after.
    void AppendChunk(const std::string& chunk, int maxLines);
    // Writes what is held back, when the last write is long enough ago.
    void FlushIfDue();
    // Writes what is held back.
    void Flush();
    // Empties the pane, and drops what is held back.
    void Clear();
    // A line of its own behind what the pane shows, also behind output that ended in the
    // middle of a line; written and scrolled to at once.
    void AppendNote(const std::string& line);

    // The log menu's commands: the selection to the clipboard, all selected, and the whole text
    // saved as its lines, each ended by CR LF, into a file made anew (std::runtime_error with
    // the system's word when it cannot be written).
    void CopySelection();
    void SelectAll();
    void SaveToFile(const std::string& path);

    // The colours of the read-only pane (WM_CTLCOLORSTATIC): those of a text box.
    HBRUSH Colors(HDC dc) const;
    // Lines shown, long lines wrapped, an empty last line not counted (all written first).
    int ShownLineCount();
    void ScrollToBottom();

private:
    void WritePlanned();
    void WriteOneByOne();

    HWND edit_ = nullptr;
    std::vector<LogEntry> pending_;
    EditLineMeasure measure_;
    std::string tail_;             // the pane's last line as this wrote it, not ended yet
    int writtenLength_ = -1;       // the pane's text length after this last wrote it (-1: never)
    bool trusted_ = true;          // the measured lines have matched the pane's own count
    std::int64_t due_ = 0;         // the next write, in microseconds (MicrosecondsNow)
};

}
