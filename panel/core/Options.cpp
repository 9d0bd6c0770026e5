#include "core/Options.h"

namespace {

const char* const kCaptions[7] = {"-b", "-q", "-m", "-p", "-d", "-c", "-n"};

}

SwitchText::SwitchText(const std::array<bool, 7>& ticked) : ticked_(ticked) {}

void SwitchText::PutBehind(size_t box, const std::string& value)
{
    if (box < values_.size() && ticked_[box]) values_[box] = value;
}

std::string SwitchText::Text() const
{
    std::string s;
    for (size_t i = 0; i < ticked_.size(); ++i)
        if (ticked_[i]) s += kCaptions[i] + values_[i] + " ";
    return s;
}

std::string WithTrailingBackslash(const std::string& folder, LeadByteTest isLead)
{
    if (!folder.empty() && LastBackslash(folder, isLead) == folder.size() - 1) return folder;
    return folder + "\\";
}
