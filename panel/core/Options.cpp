/*
 * Turns ticks and values into switch text, and judges prompt answers before they are used.
 */
#include "core/Options.h"

#include "core/Argument.h"

SwitchText::SwitchText(const std::array<bool, 7>& ticked, LeadByteTest isLead)
    : ticked_(ticked), isLead_(isLead)
{
}

void SwitchText::PutBehind(size_t box, const std::string& value)
{
    // Values for an unticked box or an index past the last are dropped silently.
    if (box < values_.size() && ticked_[box]) values_[box] = SwitchValue(value, isLead_);
}

std::string SwitchText::Text() const
{
    std::string s;
    for (size_t i = 0; i < ticked_.size(); ++i)
        if (ticked_[i]) s += kSwitchCaptions[i] + values_[i] + " ";
    return s;
}

std::string WithTrailingBackslash(const std::string& folder, LeadByteTest isLead)
{
    return EndsInBackslash(folder, isLead) ? folder : folder + "\\";
}

std::string ListFilePart(const std::string& listFile, LeadByteTest isLead)
{
    return " @" + SwitchValue(listFile, isLead);
}

Answer JudgeAnswer(const std::string& value, const std::string& cancelled)
{
    // The cancelled form is tested first, so a cancel is never reported as a refusal.
    if (value == cancelled) return Answer::Cancelled;
    return PassesUnchanged(value) ? Answer::Taken : Answer::Refused;
}
