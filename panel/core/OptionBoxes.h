#pragma once
#include <array>
#include <string>

#include "core/Ansi.h"
#include "core/Prompts.h"

// The boxes of ChkOption and ChkOther that ask a value when ticked, by their index.
constexpr int kPasswordBox = 3;  // ChkOption "-p"
constexpr int kOutDirBox = 4;    // ChkOption "-d"
constexpr int kCurDirBox = 5;    // ChkOption "-c"
constexpr int kExtraBox = 7;     // ChkOption "附加参数", the extra parameters
constexpr int kFileListBox = 0;  // ChkOther "文件列表"
constexpr int kMaskBox = 1;      // ChkOther "文件掩码"

// The tick state of every option box, as the window's check boxes show it.
struct OptionTicks {
    std::array<bool, 8> chkOption{};  // ChkOption(0) to (7): -b -q -m -p -d -c -n, extra parameters
    std::array<bool, 2> chkOther{};   // ChkOther(0) the list file, (1) the file mask
};

// The values behind the option boxes and the rules of their prompts. Every click brings the
// values up to date at once, so the run button reads them without looking at a box (but the
// extra parameters' own, whose value stays when it is unticked). A tick of
// -p, -d, -c, the extra parameters, the list file or the mask asks its value there and then; a
// cancelled or empty answer, or one that cannot reach the unpacker unchanged, unticks the box
// again. The values of -p, -d, -c and the extra parameters outlive an untick, so that nothing is
// asked again until the box is ticked again; the list file and the mask do not.
class OptionBoxes {
public:
    explicit OptionBoxes(LeadByteTest isLead) : isLead_(isLead) {}

    // The click of ChkOption(Index), 0 to 7; `ticks` already shows the box's new state. An untick
    // made here is written into `ticks` and runs this handler again, nested, as an untick of a
    // shown box does; the window then shows `ticks` as they stand.
    void ChkOption_Click(int Index, OptionTicks& ticks, Prompts& prompts);
    // The click of ChkOther(Index), 0 or 1, by the same rules.
    void ChkOther_Click(int Index, OptionTicks& ticks, Prompts& prompts);

    // What the defaults button empties, besides what its unticks drop.
    void ClearExtra() { m_Extra.clear(); }
    void ClearFileList() { m_FileList.clear(); }
    void ClearMask() { m_Mask.clear(); }

    // The ticked switches of ChkOption(0) to (6) with their values, each followed by a blank.
    const std::string& Options() const { return m_Options; }
    // The extra parameters as last accepted; the command takes them only while their box is ticked.
    const std::string& Extra() const { return m_Extra; }
    // A blank, "@" and the list file (quoted when it holds a blank), or empty.
    const std::string& FileList() const { return m_FileList; }
    // A blank and the mask as typed, or empty.
    const std::string& Mask() const { return m_Mask; }

private:
    // A prompt's answer judged: true when taken. A refused value is told and becomes the
    // cancelled form, so the caller unticks the box as after a cancel.
    bool TakeAnswer(std::string& value, const std::string& cancelled, const std::string& refusal,
                    Prompts& prompts);
    void UntickOption(int index, OptionTicks& ticks, Prompts& prompts);
    void UntickOther(int index, OptionTicks& ticks, Prompts& prompts);

    LeadByteTest isLead_;
    std::string m_Options;
    std::string m_Password;
    std::string m_OutDir;
    std::string m_CurDir;
    std::string m_Extra;
    std::string m_FileList;
    std::string m_Mask;
};
