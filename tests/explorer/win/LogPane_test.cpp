// The log pane written in batches against the same output written chunk by chunk, as the
// runner wrote it before, on two edit controls of the same kind, font and width.
#include "win/base/AnsiText.h"
#include "win/base/WinText.h"
#include "win/log/LogPane.h"
#include "win/runner/Runner.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace quillon;

namespace {

// Counts the writes that lay text out (EM_REPLACESEL) on an edit.
LRESULT CALLBACK CountWrites(HWND w, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR counter)
{
    // The reference data is the address of one pane's own counter, so two subclassed edits never
    // share a count. The message is still passed on, so counting does not change what the control
    // does.
    if (msg == EM_REPLACESEL) ++*reinterpret_cast<int*>(counter);
    return DefSubclassProc(w, msg, wp, lp);
}

// An edit control that counts its own text insertions. The subclass keeps the address of the
// writes field, so the object must stay where it was made; that is why copying is deleted.
class Pane {
public:
    Pane(int width, HFONT font)
    {
        edit_ = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_POPUP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                                0, 0, width, 200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        SendMessageA(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // For a multi-line edit, zero asks for the largest text limit the control supports in
        // place of the default one, so that long output fits.
        SendMessageA(edit_, EM_SETLIMITTEXT, 0, 0);
        SetWindowSubclass(edit_, CountWrites, 1, reinterpret_cast<DWORD_PTR>(&writes));
    }
    ~Pane()
    {
        // The subclass is taken off while the counter it points to still exists and before the
        // window goes.
        RemoveWindowSubclass(edit_, CountWrites, 1);
        DestroyWindow(edit_);
    }
    Pane(const Pane&) = delete;
    Pane& operator=(const Pane&) = delete;
    HWND edit() const { return edit_; }
    std::string Text() const { return WindowText(edit_); }
    int FirstVisible() const { return static_cast<int>(SendMessageA(edit_, EM_GETFIRSTVISIBLELINE, 0, 0)); }
    int writes = 0;

private:
    HWND edit_;
};

// A font for the length of one test case: a named face is created, and a null face borrows the
// stock GUI font, which is not this object's to delete. The owned flag keeps the two apart.
struct Font {
    explicit Font(const char* face, int height)
        : font(face ? CreateFontA(-height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face)
                    : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))),
          owned(face != nullptr)
    {
    }
    ~Font()
    {
        if (owned) DeleteObject(font);
    }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    HFONT font;
    bool owned;
};

// Words of the given kinds, lines of 0 to maxWords words, ended by CR LF (or, now and then, by
// the odd line end the case allows).
std::string Output(std::mt19937& random, int lines, int maxWords, bool chinese, bool oddEnds)
{
    const char* words[] = {"setup", "{app}\\bin\\", "readme.txt", "5505", "Inno", "0123456789", "x", "--------"};
    const std::string wide[] = {AnsiFromUtf8("文件"), AnsiFromUtf8("数据"), AnsiFromUtf8("说明0.txt"), AnsiFromUtf8("默认")};
    std::string out;
    for (int i = 0; i < lines; ++i) {
        // Zero is a possible draw, so empty lines occur among the others.
        const int n = std::uniform_int_distribution<int>(0, maxWords)(random);
        for (int w = 0; w < n; ++w) {
            if (w > 0) out += ' ';
            // The test for Chinese comes first and short-circuits: without Chinese a word costs
            // one draw, with it two. Changing the order of draws changes the text that the fixed
            // seed produces.
            out += chinese && random() % 2 ? wide[random() % 4] : words[random() % 8];
        }
        // Of eight equally likely values, 1 gives a lone LF, 2 a lone CR and 3 a tab before CR LF;
        // the other five give a plain CR LF.
        const unsigned end = oddEnds ? random() % 8 : 0;
        out += end == 1 ? "\n" : end == 2 ? "\r" : end == 3 ? "\t\r\n" : "\r\n";
    }
    // The unfinished last line makes the final comparison cover text that stops inside a line.
    return out + "last line, not ended";
}

}

TEST(LogPane, BatchesLeaveThePaneAsChunksOneByOneDo)
{
    struct Case {
        const char* name;
        const char* face;
        int width, maxLines, lines, maxWords;
        bool chinese, oddEnds;
        std::string before; // what the pane holds already
    } cases[] = {
        {"short lines", nullptr, 600, 50, 3000, 4, false, false, ""},
        {"lines that wrap", nullptr, 180, 40, 800, 14, false, false, ""},
        {"Chinese lines that wrap", "SimSun", 220, 30, 800, 10, true, false, ""},
        {"lone CR and LF, tabs", nullptr, 250, 25, 600, 8, false, true, ""},
        {"a limit of one line", nullptr, 300, 1, 200, 5, false, false, ""},
        {"a pane holding text that ends inside a line", "SimSun", 200, 20, 400, 6, true, false,
         AnsiFromUtf8("命令：") + "\"C:\\x\\Innounp.exe\" -v -m \"SETUP~1.EXE\""},
        {"a limit never reached", nullptr, 400, 100000, 500, 6, false, false, ""},
    };
    // The fixed seed repeats the same text and cuts on each run. The cases share the generator, so
    // adding or reordering a case changes the draws of the ones after it.
    std::mt19937 random(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Font font(c.face, 12);
        // Equal width and font make both edits wrap at the same places, which the comparison of
        // line counts relies on. Both are destroyed before the font they use, as locals go in
        // reverse order.
        Pane batched(c.width, font.font), oneByOne(c.width, font.font);
        LogPane pane;
        pane.Attach(batched.edit());
        if (!c.before.empty()) {
            // Earlier text goes to both edits without the batching. The counter is then reset, as
            // this write belongs to no batch.
            logpane::Append(batched.edit(), c.before);
            logpane::Append(oneByOne.edit(), c.before);
            batched.writes = 0;
        }
        const std::string output = Output(random, c.lines, c.maxWords, c.chinese, c.oddEnds);
        int flushes = 0;
        std::size_t at = 0;
        for (int chunk = 0; at < output.size(); ++chunk) {
            // Reads end anywhere but inside a double-byte character, as the runner cuts them.
            std::size_t end = std::min(output.size(), at + std::uniform_int_distribution<std::size_t>(1, 600)(random));
            // Stepping over a lead byte lands on its trail byte; if that is the first byte past
            // the cut, the cut moves on by one. With a cut at 4 and a lead byte at 3, i becomes 4
            // and the cut 5. The output ends in plain ASCII, so the cut cannot pass its end.
            for (std::size_t i = at; i < end; ++i)
                if (IsDBCSLeadByte(static_cast<BYTE>(output[i])) && ++i == end) ++end;
            const std::string piece = output.substr(at, end - at);
            at = end;
            if (chunk == 5) {
                // A second run's command line, without the limit.
                pane.Append("command\r\n");
                logpane::Append(oneByOne.edit(), "command\r\n");
            }
            pane.AppendChunk(piece, c.maxLines);
            // The reference rule: the limit is tested before a chunk goes in, so one chunk may
            // carry the pane past it, and the next one then empties the pane first.
            if (logpane::ShownLineCount(oneByOne.edit()) >= c.maxLines) logpane::Clear(oneByOne.edit());
            logpane::Append(oneByOne.edit(), piece);
            logpane::ScrollToBottom(oneByOne.edit());
            // About one chunk in nine forces a flush, so batches of many different lengths are
            // compared and not just the final state.
            if (random() % 9 == 0) {
                pane.Flush();
                ++flushes;
                ASSERT_EQ(batched.Text(), oneByOne.Text()) << "after chunk " << chunk;
            }
        }
        pane.Flush();
        ++flushes;
        EXPECT_EQ(batched.Text(), oneByOne.Text());
        EXPECT_EQ(logpane::ShownLineCount(batched.edit()), logpane::ShownLineCount(oneByOne.edit()));
        EXPECT_EQ(batched.FirstVisible(), oneByOne.FirstVisible()) << "scrolled to the bottom";
        // An upper bound, as a flush with nothing held back need not write.
        EXPECT_LE(batched.writes, flushes) << "one write a batch: the lines were measured as the pane lays them out";
    }
}

TEST(LogPane, ClearDropsWhatIsHeldBackAndOutsideWritesAreTakenIntoAccount)
{
    const Font font(nullptr, 12);
    Pane edit(400, font.font);
    LogPane pane;
    pane.Attach(edit.edit());
    // Two lines stay under the limit of three, and no flush comes before the clearing, so these
    // lines may still be waiting when Clear is called.
    pane.AppendChunk("one\r\ntwo\r\n", 3);
    pane.Clear();
    pane.Flush();
    EXPECT_EQ(edit.Text(), "") << "held-back output goes with the pane's text";

    pane.AppendChunk("a\r\n", 3);
    pane.Flush();
    // Someone else writes to the pane: the limit counts what it holds now.
    SetWindowTextA(edit.edit(), "x\r\ny\r\nz\r\n");
    pane.AppendChunk("b\r\n", 3);
    // No Flush is called in this step: once the count has been read, the edit must already hold
    // the chunk. The ended line counts as one, without an empty line after it.
    EXPECT_EQ(pane.ShownLineCount(), 1) << "three lines shown before the chunk: emptied first";
    EXPECT_EQ(edit.Text(), "b\r\n");
    // One unfinished line is below the limit of three, so the chunk must continue it where it
    // stops and not empty the pane or start a new line.
    SetWindowTextA(edit.edit(), "half a li");
    pane.AppendChunk("ne\r\nnext", 3);
    pane.Flush();
    EXPECT_EQ(edit.Text(), "half a line\r\nnext");
    EXPECT_EQ(pane.ShownLineCount(), 2);
}
