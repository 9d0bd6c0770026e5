// The stand-in unpacker in a test's folder: putting it there as Innounp.exe, its script, and
// the command lines it recorded.
#pragma once
#include <string>
#include <vector>

namespace standin {

// Copies the stand-in into folder as Innounp.exe and writes its script there; the script
// variable of the environment is cleared so that the one beside it is read.
void Install(const std::string& folder, const std::string& script);
// Replaces the script in folder (UTF-8, as the stand-in reads it).
void WriteScript(const std::string& folder, const std::string& script);

// The command line of the last run in folder, or empty when there was none.
std::string RecordedCommandLine(const std::string& folder);
// The command lines of every run in folder, first first.
std::vector<std::string> RecordedCommandLines(const std::string& folder);

// Whether a process started from exe (a full path) still runs.
bool Running(const std::string& exe);

}
