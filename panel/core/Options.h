#pragma once
#include <array>
#include <string>

#include "core/Ansi.h"

// The switch text of the seven switch boxes: each ticked caption, the value put behind it, and a
// blank, in box order. Values are kept apart from the captions, so a value that holds another
// switch's caption is never taken for that switch.
class SwitchText {
public:
    explicit SwitchText(const std::array<bool, 7>& ticked);

    // Puts value directly behind the caption of a ticked box; an unticked box takes nothing.
    void PutBehind(size_t box, const std::string& value);
    std::string Text() const;

private:
    std::array<bool, 7> ticked_;
    std::array<std::string, 7> values_{};
};

// A folder from the browser as the switches take it: ending in a backslash, which a drive root
// already has. An empty answer becomes a lone backslash.
std::string WithTrailingBackslash(const std::string& folder, LeadByteTest isLead);
