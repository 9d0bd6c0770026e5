#include "win/log/LogPane.h"

#include "win/base/Clock.h"
#include "core/Commands.h"
#include "win/base/Files.h"
#include "win/base/WinText.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>

namespace quillon {

namespace {

// Writes come at least this far apart, and far enough apart that writing takes at most a
// fifth of the time.
constexpr std::int64_t kWriteIntervalMicroseconds = 100000;
constexpr std::int64_t kWriteShare = 5;

int TextLength(HWND w) { return GetWindowTextLengthA(w); }

// The edit would show a menu of its own: its right click goes to the window that shows the
// log menu.
LRESULT CALLBACK ForwardContextMenu(HWND w, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR menuOwner)
{
    if (msg == WM_CONTEXTMENU)
        return SendMessageA(reinterpret_cast<HWND>(menuOwner), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(w), lp);
    return DefSubclassProc(w, msg, wp, lp);
}

}

EditLineMeasure::EditLineMeasure() : dc_(CreateCompatibleDC(nullptr)) {}

void EditLineMeasure::Prepare(HWND pane)
{
    pane_ = pane;
    probeSynced_ = false;
    SendMessageA(pane, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format_));
    auto font = reinterpret_cast<HFONT>(SendMessageA(pane, WM_GETFONT, 0, 0));
    if (!font) font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    if (font == font_ || !dc_) return;
    font_ = font;
    SelectObject(dc_.get(), font_);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc_.get(), &tm);
    maxCharWidth_ = tm.tmMaxCharWidth;
    INT widths[128] = {};
    if (!GetCharWidth32A(dc_.get(), 0, 127, widths)) std::fill(std::begin(widths), std::end(widths), -1);
    std::copy(std::begin(widths), std::end(widths), ascii_);
    doubleByte_.clear();
}

bool EditLineMeasure::FitsOneLine(std::string_view line)
{
    if (!dc_ || maxCharWidth_ <= 0) return false;
    // Summed widths may round apart from the pane's own layout: a line must fit with room for
    // one more of the widest character to count as certain.
    const long room = static_cast<long>(format_.right - format_.left) - maxCharWidth_;
    long width = 0;
    for (std::size_t i = 0; i < line.size() && width <= room; ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c >= 0x20 && c < 0x7F) {
            if (ascii_[c] < 0) return false;
            width += ascii_[c];
        } else if (lead_.IsLead(c) && i + 1 < line.size() && line[i + 1] != '\0') {
            const unsigned code = c << 8 | static_cast<unsigned char>(line[i + 1]);
            auto known = doubleByte_.find(code);
            if (known == doubleByte_.end()) {
                SIZE size{};
                if (!GetTextExtentPoint32A(dc_.get(), line.data() + i, 2, &size)) return false;
                known = doubleByte_.emplace(code, static_cast<int>(size.cx)).first;
            }
            width += known->second;
            ++i;
        } else {
            // Tabs, control characters and line ends other than CR LF: the pane's own layout.
            return false;
        }
    }
    return width <= room;
}

LineLayout EditLineMeasure::LaidOut(std::string_view line)
{
    if (!probe_) {
        const auto style = static_cast<DWORD>(GetWindowLongPtrA(pane_, GWL_STYLE));
        const auto exStyle = static_cast<DWORD>(GetWindowLongPtrA(pane_, GWL_EXSTYLE));
        probe_.reset(CreateWindowExA(exStyle, "EDIT", "", (style & ~(WS_CHILD | WS_VISIBLE)) | WS_POPUP, 0, 0, 0, 0,
                                     nullptr, nullptr, GetModuleHandleA(nullptr), nullptr));
        if (!probe_) return LineLayout{};
        SendMessageA(probe_.get(), EM_SETLIMITTEXT, 0, 0);
    }
    HWND probe = probe_.get();
    // The pane's size and font change only between writes: the hidden edit follows them once
    // a write.
    if (!probeSynced_) {
        RECT pane{};
        GetWindowRect(pane_, &pane);
        SetWindowPos(probe, nullptr, 0, 0, pane.right - pane.left, pane.bottom - pane.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (reinterpret_cast<HFONT>(SendMessageA(probe, WM_GETFONT, 0, 0)) != font_)
            SendMessageA(probe, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        RECT format{};
        SendMessageA(probe, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
        if (format.right - format.left != format_.right - format_.left) {
            format.right = format.left + (format_.right - format_.left);
            SendMessageA(probe, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&format));
        }
        probeSynced_ = true;
    }
    const std::string text(line);
    SetWindowTextA(probe, text.c_str());
    const int count = static_cast<int>(SendMessageA(probe, EM_GETLINECOUNT, 0, 0));
    const LRESULT lastStart = SendMessageA(probe, EM_LINEINDEX, static_cast<WPARAM>(count - 1), 0);
    const bool lastEmpty = count > 1 && lastStart >= 0 && SendMessageA(probe, EM_LINELENGTH, static_cast<WPARAM>(lastStart), 0) == 0;
    return LineLayout{std::max(count, 1), lastEmpty};
}

LineLayout EditLineMeasure::Layout(std::string_view line)
{
    if (line.empty() || FitsOneLine(line)) return LineLayout{};
    return LaidOut(line);
}

HWND LogPane::Create(HWND parent, int id, HWND menuOwner)
{
    edit_ = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                            0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleA(nullptr), nullptr);
    SendMessageA(edit_, EM_SETLIMITTEXT, 0, 0);
    SetWindowSubclass(edit_, ForwardContextMenu, 1, reinterpret_cast<DWORD_PTR>(menuOwner));
    return edit_;
}

void LogPane::Append(const std::string& text) { pending_.push_back(LogEntry{text, false, 0}); }

void LogPane::AppendChunk(const std::string& chunk, int maxLines) { pending_.push_back(LogEntry{chunk, true, maxLines}); }

void LogPane::FlushIfDue()
{
    if (!pending_.empty() && MicrosecondsNow() >= due_) Flush();
}

void LogPane::Flush()
{
    if (pending_.empty()) return;
    if (!edit_) {
        pending_.clear();
        return;
    }
    const std::int64_t start = MicrosecondsNow();
    if (trusted_)
        WritePlanned();
    else
        WriteOneByOne();
    pending_.clear();
    const std::int64_t end = MicrosecondsNow();
    due_ = end + std::max(kWriteIntervalMicroseconds, (end - start) * (kWriteShare - 1));
}

void LogPane::WritePlanned()
{
    measure_.Prepare(edit_);
    // What the pane holds now, as the limit counts it: its own count of lines (after any change
    // of width or font) around the last line, which is read again if someone else wrote to it.
    if (TextLength(edit_) != writtenLength_) {
        const std::string text = WindowText(edit_);
        const std::size_t end = text.rfind("\r\n");
        tail_ = end == std::string::npos ? text : text.substr(end + 2);
    }
    PaneLines pane;
    pane.tail = tail_;
    pane.ended = logpane::ShownLineCount(edit_) - ShownLines(PaneLines{0, tail_}, measure_);

    const LogPlan plan = PlanLogEntries(pane, pending_, measure_);
    const std::size_t from = plan.lastClear == std::string::npos ? 0 : plan.lastClear;
    std::string text;
    bool scroll = false;
    for (std::size_t i = from; i < pending_.size(); ++i) text += pending_[i].text;
    for (const LogEntry& e : pending_) scroll = scroll || e.limited;
    if (plan.lastClear != std::string::npos) logpane::Clear(edit_);
    if (!text.empty()) logpane::Append(edit_, text);
    if (scroll) logpane::ScrollToBottom(edit_);
    tail_ = plan.after.tail;
    writtenLength_ = TextLength(edit_);
    // Should the pane lay out a line otherwise than measured, it is written chunk by chunk
    // from now on, as its own count says.
    if (ShownLines(plan.after, measure_) != logpane::ShownLineCount(edit_)) trusted_ = false;
}

void LogPane::WriteOneByOne()
{
    for (const LogEntry& e : pending_) {
        if (e.limited && logpane::ShownLineCount(edit_) >= e.maxLines) logpane::Clear(edit_);
        logpane::Append(edit_, e.text);
        if (e.limited) logpane::ScrollToBottom(edit_);
    }
    writtenLength_ = -1;
}

void LogPane::Clear()
{
    pending_.clear();
    if (!edit_) return;
    logpane::Clear(edit_);
    tail_.clear();
    writtenLength_ = TextLength(edit_);
}

void LogPane::AppendNote(const std::string& line)
{
    Flush();
    if (!edit_) return;
    const int lines = static_cast<int>(SendMessageA(edit_, EM_GETLINECOUNT, 0, 0));
    const LRESULT lastStart = SendMessageA(edit_, EM_LINEINDEX, static_cast<WPARAM>(lines > 0 ? lines - 1 : 0), 0);
    const bool midLine = lastStart >= 0 && SendMessageA(edit_, EM_LINELENGTH, static_cast<WPARAM>(lastStart), 0) > 0;
    Append((midLine ? "\r\n" : "") + line + "\r\n");
    Flush();
    ScrollToBottom();
}

void LogPane::CopySelection() { SendMessageA(edit_, WM_COPY, 0, 0); }

void LogPane::SelectAll()
{
    Flush();
    SendMessageA(edit_, EM_SETSEL, 0, -1);
}

void LogPane::SaveToFile(const std::string& path)
{
    // Output held back by a run in progress belongs to the log too.
    Flush();
    WriteWholeFile(path, LogFileText(WindowText(edit_)));
}

HBRUSH LogPane::Colors(HDC dc) const
{
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return GetSysColorBrush(COLOR_WINDOW);
}

int LogPane::ShownLineCount()
{
    Flush();
    return edit_ ? logpane::ShownLineCount(edit_) : 0;
}

void LogPane::ScrollToBottom()
{
    Flush();
    if (edit_) logpane::ScrollToBottom(edit_);
}

namespace logpane {

int ShownLineCount(HWND edit)
{
    int count = static_cast<int>(SendMessageA(edit, EM_GETLINECOUNT, 0, 0));
    if (count <= 0) return 0;
    const LRESULT lastStart = SendMessageA(edit, EM_LINEINDEX, static_cast<WPARAM>(count - 1), 0);
    if (lastStart >= 0 && SendMessageA(edit, EM_LINELENGTH, static_cast<WPARAM>(lastStart), 0) == 0) --count;
    return count;
}

void Append(HWND edit, const std::string& text)
{
    if (SendMessageA(edit, EM_GETLIMITTEXT, 0, 0) < 0x7FFFFFFE) SendMessageA(edit, EM_SETLIMITTEXT, 0, 0);
    // Positions past the end are taken as the end, whatever unit the control counts in.
    SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(INT_MAX), static_cast<LPARAM>(INT_MAX));
    SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void Clear(HWND edit) { SetWindowTextA(edit, ""); }

void ScrollToBottom(HWND edit) { SendMessageA(edit, WM_VSCROLL, SB_BOTTOM, 0); }

}

}
