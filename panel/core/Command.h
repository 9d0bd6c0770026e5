#pragma once
#include <string>

#include "core/Ansi.h"

// The panel's state as the run button reads it.
struct CommandParts {
    std::string programFolder;  // the running program's folder, as the system gives it
    std::string command;        // "-v", "-x", "-e" or empty
    std::string options;        // the ticked switches with their values, each followed by a blank
    std::string extra;          // extra parameters, used only while extraTicked
    bool extraTicked = false;
    std::string shownPath;      // the path box's text, quotes included
    std::string fileList;       // " @" and the list file as a switch value, or empty
    std::string mask;           // " " and the mask, or empty
};

// The line joined from its parts, before any blank is taken out.
std::string JoinCommand(const CommandParts& parts);

// One pass from the left: every pair of blanks becomes one; the result is not passed again.
// Blanks between double quotes (each quote toggling) are left as they are: they belong to a value.
std::string ReduceBlanks(const std::string& line);

// The command line that runs.
std::string ComposeCommand(const CommandParts& parts);

// The same line for the log: the value of every -p switch, the password box's and one typed in
// the extra parameters alike, shown as one asterisk per character.
std::string ComposeLoggedCommand(const CommandParts& parts, LeadByteTest isLead);

// The unpacker's working folder: the setup path up to and including its last backslash.
std::string WorkingFolder(const std::string& setupPath, LeadByteTest isLead);

// The program's folder as the system names it from the program's full path: a drive root keeps
// its backslash, any other folder has none at its end.
std::string ProgramFolder(const std::string& modulePath, LeadByteTest isLead);

// Whether the run is to be stopped after this chunk: the user quits, or the chunk by itself holds
// the unpacker's wrong-password text.
bool StopAfterChunk(const std::string& chunk, bool quitting, const std::string& wrongPassword);
