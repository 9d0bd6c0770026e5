/*
 * Keeps the values behind the option boxes and rebuilds the switch text at each ChkOption click.
 * Only the clicked box prompts; other ticked boxes reuse their stored values. A cancelled or
 * refused answer unticks the box and runs the same handler again, nested, so the stored text and
 * the ticks agree when the outer call ends.
 */
#include "core/OptionBoxes.h"

#include "core/Options.h"

namespace {

// A value holding a double quote cannot reach the unpacker unchanged.
const char* const kPasswordRefused = "密码中不能含有双引号（\"）。";
const char* const kPathRefused = "路径中不能含有双引号（\"）。";

// What the browser gives for a cancel, once it has its backslash.
const char* const kNoFolder = "\\";

// Box 7, the extra parameters, is left out: it has no caption and never enters m_Options.
std::array<bool, 7> SwitchTicks(const OptionTicks& ticks)
{
    std::array<bool, 7> switches{};
    for (size_t i = 0; i < switches.size(); ++i) switches[i] = ticks.chkOption[i];
    return switches;
}

}

void OptionBoxes::ChkOption_Click(int Index, OptionTicks& ticks, Prompts& prompts)
{
    // Only the clicked box asks; every other value comes from what is stored.
    SwitchText switches(SwitchTicks(ticks), isLead_);
    m_Options = switches.Text();

    if (ticks.chkOption[kPasswordBox]) {
        if (Index == kPasswordBox) {
            m_Password = prompts.AskMaskedText("请输入密码：", "密码");
            if (!TakeAnswer(m_Password, "", kPasswordRefused, prompts)) {
                // The untick runs this handler again, which leaves the switch text as it stood.
                UntickOption(kPasswordBox, ticks, prompts);
                // The nested run has already rebuilt m_Options without -p. Going on would
                // overwrite it from `switches`, which still holds the box as ticked.
                return;
            }
        }
        switches.PutBehind(kPasswordBox, m_Password);
        m_Options = switches.Text();
    }

    struct FolderBox {
        int index;
        const char* title;
        // A reference to the member, so the answer replaces the stored folder at once, even when
        // it is a cancel.
        std::string& folder;
    };
    const FolderBox folders[] = {{kOutDirBox, "请选择一个输出路径：", m_OutDir},
                                 {kCurDirBox, "请指定安装程序的路径名：", m_CurDir}};
    for (const FolderBox& f : folders) {
        if (!ticks.chkOption[f.index]) continue;
        if (Index == f.index) {
            // An empty answer becomes a lone backslash here, which is why the cancelled form is
            // kNoFolder and not an empty string.
            f.folder = WithTrailingBackslash(prompts.BrowseForFolder(f.title), isLead_);
            if (!TakeAnswer(f.folder, kNoFolder, kPathRefused, prompts)) {
                UntickOption(f.index, ticks, prompts);
                return;
            }
        }
        switches.PutBehind(static_cast<size_t>(f.index), f.folder);
        m_Options = switches.Text();
    }

    if (ticks.chkOption[kExtraBox] && Index == kExtraBox) {
        const std::string answer = prompts.AskText("请输入要附加的其它参数：", "附加参数", m_Extra);
        if (!answer.empty()) {
            m_Extra = answer;
        } else {
            // The nested run comes first; the text is emptied after it.
            UntickOption(kExtraBox, ticks, prompts);
            // Unlike a cancelled password or folder, which is stored in its cancelled form before
            // the untick, m_Extra still holds its old text during the nested run.
            m_Extra.clear();
        }
    }
}

void OptionBoxes::ChkOther_Click(int Index, OptionTicks& ticks, Prompts& prompts)
{
    if (Index == kFileListBox) {
        if (!ticks.chkOther[kFileListBox]) {
            m_FileList.clear();
            return;
        }
        // Held in a local, so m_FileList changes only once the answer has been judged.
        std::string list = prompts.OpenFile("文件列表 (*.txt)|*.txt", "打开");
        if (TakeAnswer(list, "", kPathRefused, prompts)) {
            m_FileList = ListFilePart(list, isLead_);
        } else {
            UntickOther(kFileListBox, ticks, prompts);
            m_FileList.clear();
        }
    } else if (Index == kMaskBox) {
        if (!ticks.chkOther[kMaskBox]) {
            m_Mask.clear();
            return;
        }
        m_Mask = " " + prompts.AskText("请输入文件掩码：", "文件掩码", "*.exe");
        // The blank is put in front before the test, so an empty answer shows up as a single
        // blank.
        if (m_Mask == " ") {
            UntickOther(kMaskBox, ticks, prompts);
            m_Mask.clear();
        }
    }
}

bool OptionBoxes::TakeAnswer(std::string& value, const std::string& cancelled,
                             const std::string& refusal, Prompts& prompts)
{
    switch (JudgeAnswer(value, cancelled)) {
    case Answer::Taken:
        return true;
    case Answer::Refused:
        prompts.TellRefusal(refusal);
        // A refused value must not stay stored, since a later click of another box would reuse it.
        value = cancelled;
        return false;
    case Answer::Cancelled:
        break;
    }
    return false;
}

void OptionBoxes::UntickOption(int index, OptionTicks& ticks, Prompts& prompts)
{
    ticks.chkOption[static_cast<size_t>(index)] = false;
    // The nesting ends after one level: the box is now unticked, and only a ticked box prompts.
    ChkOption_Click(index, ticks, prompts);
}

void OptionBoxes::UntickOther(int index, OptionTicks& ticks, Prompts& prompts)
{
    ticks.chkOther[static_cast<size_t>(index)] = false;
    ChkOther_Click(index, ticks, prompts);
}
