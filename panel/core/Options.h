#pragma once
#include <array>
#include <string>

#include "core/Ansi.h"

// The captions of the switch boxes ChkOption(0) to (6): each is the switch it puts in the command.
inline constexpr std::array<const char*, 7> kSwitchCaptions = {"-b", "-q", "-m", "-p",
                                                              "-d", "-c", "-n"};

// The switch text of the seven switch boxes: each ticked caption, the value put behind it, and a
// blank, in box order. Values are kept apart from the captions, so a value that holds another
// switch's caption is never taken for that switch.
class SwitchText {
public:
    SwitchText(const std::array<bool, 7>& ticked, LeadByteTest isLead);

    // Puts value directly behind the caption of a ticked box, in double quotes when it holds a
    // blank (see SwitchValue); an unticked box takes nothing.
    void PutBehind(size_t box, const std::string& value);
    std::string Text() const;

private:
    std::array<bool, 7> ticked_;
    LeadByteTest isLead_;
    std::array<std::string, 7> values_{};
};

// A folder from the browser as the switches take it: ending in a backslash, which a drive root
// already has. An empty answer becomes a lone backslash.
std::string WithTrailingBackslash(const std::string& folder, LeadByteTest isLead);

// The list-file part of the command: a blank, "@" and the list file, quoted when it holds a blank.
std::string ListFilePart(const std::string& listFile, LeadByteTest isLead);

// What a prompt's answer does to its box.
enum class Answer {
    Taken,
    Cancelled,  // the box is unticked, nothing said
    Refused,    // the value cannot reach the unpacker unchanged: said, and the box unticked
};

// The answer for a password, a folder or a list file; `cancelled` is the form a cancel gives
// (empty, or a lone backslash for a folder).
Answer JudgeAnswer(const std::string& value, const std::string& cancelled);
