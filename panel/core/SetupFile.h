#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/Ansi.h"

// A "|"-separated open-dialog filter in the dialog's own form: every "|" becomes a NUL.
std::string MakeFilterString(const std::string& filter);

// Whether a dropped path is taken as a setup program: its last three characters, upper-cased,
// are "EXE". Nothing else is looked at (no dot, no existence, file or folder alike).
bool EndsInExe(const std::string& path, LeadByteTest isLead);

// Drop effects as the drag-and-drop protocol numbers them.
constexpr uint32_t kDropNone = 0;
constexpr uint32_t kDropCopy = 1;

// The answer while a drag is over the window: copy when the drag offers a file list and the
// source allows a copy, no drop otherwise (a source that allows only a move or a link is refused).
uint32_t DragOverEffect(bool offersFiles, uint32_t allowed);

// What a drop does: the setup program it gives, if any, and the effect to answer the source.
struct DropAnswer {
    std::optional<std::string> setupPath;
    uint32_t effect = kDropNone;
};

// A drop takes the first file of the list when it ends in EXE and can be quoted whole, and then
// answers copy; otherwise nothing changes and it answers no drop. Never the effects the source
// allowed: a source told that its file was moved deletes the original.
DropAnswer DroppedSetupFile(bool offersFiles, const std::string& firstPath, LeadByteTest isLead);

// The open dialog's answer as the setup program: nothing when it was cancelled (empty) or when
// the name cannot be quoted whole.
std::optional<std::string> ChosenSetupFile(const std::string& answer);
