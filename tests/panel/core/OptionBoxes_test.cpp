#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/OptionBoxes.h"

namespace {

bool Gbk(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// What the rules ask, as the fake records it: the kind of dialog and its texts.
const std::string kAskPassword = "masked|请输入密码：|密码";
const std::string kAskOutDir = "folder|请选择一个输出路径：";
const std::string kAskCurDir = "folder|请指定安装程序的路径名：";
const std::string kAskList = "file|文件列表 (*.txt)|*.txt|打开";
const std::string kAskMask = "text|请输入文件掩码：|文件掩码|*.exe";
std::string AskExtra(const std::string& defaultText)
{
    return "text|请输入要附加的其它参数：|附加参数|" + defaultText;
}
const std::string kPasswordRefused = "refusal|密码中不能含有双引号（\"）。";
const std::string kPathRefused = "refusal|路径中不能含有双引号（\"）。";

// Answers each dialog with the next answer of its script and records what was asked; an ask
// beyond the script is recorded and answered as a cancel.
class FakePrompts : public Prompts {
public:
    std::string AskText(const std::string& prompt, const std::string& title,
                        const std::string& defaultText) override
    {
        return Answer("text|" + prompt + "|" + title + "|" + defaultText);
    }
    std::string AskMaskedText(const std::string& prompt, const std::string& title) override
    {
        return Answer("masked|" + prompt + "|" + title);
    }
    std::string BrowseForFolder(const std::string& title) override
    {
        return Answer("folder|" + title);
    }
    std::string OpenFile(const std::string& filter, const std::string& title) override
    {
        return Answer("file|" + filter + "|" + title);
    }
    void TellRefusal(const std::string& text) override { asked.push_back("refusal|" + text); }

    std::deque<std::string> answers;
    std::vector<std::string> asked;

private:
    std::string Answer(const std::string& ask)
    {
        asked.push_back(ask);
        if (answers.empty()) {
            asked.push_back("(no answer scripted)");
            return std::string();
        }
        std::string answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// The boxes by the names the rows use: the switch captions, then the three other boxes.
struct BoxName {
    const char* name;
    bool other;  // a ChkOther box rather than a ChkOption box
    int index;
};
const BoxName kBoxes[] = {
    {"-b", false, 0}, {"-q", false, 1}, {"-m", false, 2},         {"-p", false, 3},
    {"-d", false, 4}, {"-c", false, 5}, {"-n", false, 6},         {"extra", false, kExtraBox},
    {"list", true, kFileListBox},       {"mask", true, kMaskBox},
};

// The window as the rules see it: the boxes' ticks, the values and the dialogs.
struct Form {
    OptionBoxes boxes{Gbk};
    OptionTicks ticks;
    FakePrompts prompts;

    // A user's click: the box changes its state, then its handler runs.
    void Click(const std::string& name)
    {
        for (const BoxName& b : kBoxes) {
            if (name != b.name) continue;
            bool& tick = b.other ? ticks.chkOther[b.index] : ticks.chkOption[b.index];
            tick = !tick;
            if (b.other)
                boxes.ChkOther_Click(b.index, ticks, prompts);
            else
                boxes.ChkOption_Click(b.index, ticks, prompts);
            return;
        }
        ADD_FAILURE() << "no box " << name;
    }
    std::string Ticked() const
    {
        std::string s;
        for (const BoxName& b : kBoxes)
            if (b.other ? ticks.chkOther[b.index] : ticks.chkOption[b.index])
                s += std::string(s.empty() ? "" : " ") + b.name;
        return s;
    }
};

struct Click {
    const char* box;
    std::vector<std::string> answers;  // for the dialogs this click opens, in order
};

struct Row {
    const char* name;
    std::vector<Click> clicks;
    std::string ticked;                // the boxes ticked at the end
    std::vector<std::string> asked;    // every dialog of the row, in order
    std::string options;
    std::string extra;
    std::string fileList;
    std::string mask;
};

void Check(const Row& row)
{
    Form form;
    for (const Click& c : row.clicks) {
        form.prompts.answers.assign(c.answers.begin(), c.answers.end());
        form.Click(c.box);
        EXPECT_TRUE(form.prompts.answers.empty()) << row.name << ": " << c.box
                                                   << " left answers unasked";
    }
    EXPECT_EQ(form.Ticked(), row.ticked) << row.name;
    EXPECT_EQ(form.prompts.asked, row.asked) << row.name;
    EXPECT_EQ(form.boxes.Options(), row.options) << row.name;
    EXPECT_EQ(form.boxes.Extra(), row.extra) << row.name;
    EXPECT_EQ(form.boxes.FileList(), row.fileList) << row.name;
    EXPECT_EQ(form.boxes.Mask(), row.mask) << row.name;
}

TEST(OptionBoxes, SwitchBoxesThatAskNothing)
{
    const Row rows[] = {
        {"one switch and its blank", {{"-b", {}}}, "-b", {}, "-b ", "", "", ""},
        {"box order, not click order", {{"-n", {}}, {"-b", {}}}, "-b -n", {}, "-b -n ", "", "",
         ""},
        {"all four", {{"-m", {}}, {"-q", {}}, {"-n", {}}, {"-b", {}}}, "-b -q -m -n", {},
         "-b -q -m -n ", "", "", ""},
        {"an untick drops the switch", {{"-b", {}}, {"-q", {}}, {"-b", {}}}, "-q", {}, "-q ", "",
         "", ""},
    };
    for (const Row& r : rows) Check(r);
}

TEST(OptionBoxes, StartUpRunOfTheHandlerAsksNothing)
{
    Form form;
    form.boxes.ChkOption_Click(2, form.ticks, form.prompts);
    EXPECT_EQ(form.boxes.Options(), "");
    EXPECT_TRUE(form.prompts.asked.empty());
}

TEST(OptionBoxes, Password)
{
    const Row rows[] = {
        {"taken, directly behind -p", {{"-p", {"pw"}}}, "-p", {kAskPassword}, "-ppw ", "", "",
         ""},
        {"blanks kept, quoted", {{"-p", {"Se  cret"}}}, "-p", {kAskPassword}, "-p\"Se  cret\" ",
         "", "", ""},
        {"cancel or empty: unticked, switches as before", {{"-b", {}}, {"-p", {""}}}, "-b",
         {kAskPassword}, "-b ", "", "", ""},
        {"a double quote is refused and unticks", {{"-b", {}}, {"-p", {"a\"b"}}}, "-b",
         {kAskPassword, kPasswordRefused}, "-b ", "", "", ""},
        {"another box asks nothing and puts the stored password back",
         {{"-p", {"pw"}}, {"-n", {}}, {"-b", {}}}, "-b -p -n", {kAskPassword}, "-b -ppw -n ", "",
         "", ""},
        {"an untick drops it from the switches", {{"-b", {}}, {"-p", {"pw"}}, {"-p", {}}}, "-b",
         {kAskPassword}, "-b ", "", "", ""},
        {"ticked again, asked again with an empty default",
         {{"-p", {"pw"}}, {"-p", {}}, {"-p", {"new"}}}, "-p", {kAskPassword, kAskPassword},
         "-pnew ", "", "", ""},
        {"a password holding -d is never taken for the switch",
         {{"-p", {"x-dy"}}, {"-d", {"D:\\o"}}}, "-p -d", {kAskPassword, kAskOutDir},
         "-px-dy -dD:\\o\\ ", "", "", ""},
    };
    for (const Row& r : rows) Check(r);
}

TEST(OptionBoxes, Folders)
{
    const Row rows[] = {
        {"-d gets its backslash", {{"-d", {"D:\\out"}}}, "-d", {kAskOutDir}, "-dD:\\out\\ ", "",
         "", ""},
        {"a drive root keeps its one backslash", {{"-d", {"C:\\"}}}, "-d", {kAskOutDir},
         "-dC:\\ ", "", "", ""},
        {"-c asks with its own title", {{"-c", {"E:\\x"}}}, "-c", {kAskCurDir}, "-cE:\\x\\ ", "",
         "", ""},
        {"a -c inside the -d folder is left alone", {{"-d", {"D:\\setup-cache"}}, {"-c", {"E:\\x"}}},
         "-d -c", {kAskOutDir, kAskCurDir}, "-dD:\\setup-cache\\ -cE:\\x\\ ", "", "", ""},
        {"a folder with blanks is quoted, its backslash behind the quote",
         {{"-d", {"D:\\my out"}}}, "-d", {kAskOutDir}, "-d\"D:\\my out\"\\ ", "", "", ""},
        {"-d cancelled: unticked, switches as before", {{"-q", {}}, {"-d", {""}}}, "-q",
         {kAskOutDir}, "-q ", "", "", ""},
        {"-c cancelled: unticked, switches as before", {{"-q", {}}, {"-c", {""}}}, "-q",
         {kAskCurDir}, "-q ", "", "", ""},
        {"a folder holding a double quote is refused", {{"-d", {"D:\\a\"b"}}}, "",
         {kAskOutDir, kPathRefused}, "", "", "", ""},
        {"unticked and ticked again asks again", {{"-d", {"D:\\a"}}, {"-d", {}}, {"-d", {"D:\\b"}}},
         "-d", {kAskOutDir, kAskOutDir}, "-dD:\\b\\ ", "", "", ""},
        {"the stored folder comes back with another box", {{"-d", {"D:\\a"}}, {"-b", {}}},
         "-b -d", {kAskOutDir}, "-b -dD:\\a\\ ", "", "", ""},
    };
    for (const Row& r : rows) Check(r);
}

TEST(OptionBoxes, TheNestedRunAfterAnUntickPutsBackTheOtherValues)
{
    const Row rows[] = {
        {"-c cancelled behind -p and -d",
         {{"-p", {"pw"}}, {"-d", {"D:\\o"}}, {"-c", {""}}}, "-p -d",
         {kAskPassword, kAskOutDir, kAskCurDir}, "-ppw -dD:\\o\\ ", "", "", ""},
        {"-p refused in front of -d and -c",
         {{"-d", {"D:\\o"}}, {"-c", {"E:\\c"}}, {"-p", {"\""}}}, "-d -c",
         {kAskOutDir, kAskCurDir, kAskPassword, kPasswordRefused}, "-dD:\\o\\ -cE:\\c\\ ", "", "",
         ""},
        {"the extra parameters' empty answer leaves the switches",
         {{"-b", {}}, {"-p", {"pw"}}, {"extra", {""}}}, "-b -p",
         {kAskPassword, AskExtra("")}, "-b -ppw ", "", "", ""},
    };
    for (const Row& r : rows) Check(r);
}

TEST(OptionBoxes, ExtraParameters)
{
    const Row rows[] = {
        {"taken as typed, the switches untouched", {{"-b", {}}, {"extra", {"-k  -a"}}},
         "-b extra", {AskExtra("")}, "-b ", "-k  -a", "", ""},
        {"kept when unticked", {{"extra", {"-k"}}, {"extra", {}}}, "", {AskExtra("")}, "", "-k",
         "", ""},
        {"ticked again, the last answer is the default",
         {{"extra", {"-k"}}, {"extra", {}}, {"extra", {"-z"}}}, "extra",
         {AskExtra(""), AskExtra("-k")}, "", "-z", "", ""},
        {"an empty answer unticks and clears",
         {{"extra", {"-k"}}, {"extra", {}}, {"extra", {""}}}, "", {AskExtra(""), AskExtra("-k")},
         "", "", "", ""},
        {"after a clear the default is empty again",
         {{"extra", {"-k"}}, {"extra", {}}, {"extra", {""}}, {"extra", {"-y"}}}, "extra",
         {AskExtra(""), AskExtra("-k"), AskExtra("")}, "", "-y", "", ""},
        {"a double quote is taken", {{"extra", {"-d\"D:\\x y\""}}}, "extra", {AskExtra("")}, "",
         "-d\"D:\\x y\"", "", ""},
    };
    for (const Row& r : rows) Check(r);
}

TEST(OptionBoxes, ListFile)
{
    const Row rows[] = {
        {"taken behind a blank and @", {{"list", {"C:\\lists\\a.txt"}}}, "list", {kAskList}, "",
         "", " @C:\\lists\\a.txt", ""},
        {"a blank in the path quotes it", {{"list", {"C:\\my lists\\a.txt"}}}, "list", {kAskList},
         "", "", " @\"C:\\my lists\\a.txt\"", ""},
        {"cancelled: unticked and empty", {{"list", {""}}}, "", {kAskList}, "", "", "", ""},
        {"a double quote is refused", {{"list", {"C:\\a\"b.txt"}}}, "", {kAskList, kPathRefused},
         "", "", "", ""},
        {"an untick empties it", {{"list", {"C:\\a.txt"}}, {"list", {}}}, "", {kAskList}, "", "",
         "", ""},
        {"the switches are not touched", {{"-b", {}}, {"list", {"C:\\a.txt"}}}, "-b list",
         {kAskList}, "-b ", "", " @C:\\a.txt", ""},
    };
    for (const Row& r : rows) Check(r);
}

TEST(OptionBoxes, FileMask)
{
    const Row rows[] = {
        {"the default confirmed", {{"mask", {"*.exe"}}}, "mask", {kAskMask}, "", "", "", " *.exe"},
        {"cancelled: unticked and empty", {{"mask", {""}}}, "", {kAskMask}, "", "", "", ""},
        {"a single blank is taken", {{"mask", {" "}}}, "mask", {kAskMask}, "", "", "", "  "},
        {"an untick empties it", {{"mask", {"*.dll"}}, {"mask", {}}}, "", {kAskMask}, "", "", "",
         ""},
        {"ticked again, the default is *.exe again",
         {{"mask", {"*.dll"}}, {"mask", {}}, {"mask", {"*.txt"}}}, "mask", {kAskMask, kAskMask},
         "", "", "", " *.txt"},
    };
    for (const Row& r : rows) Check(r);
}

}
