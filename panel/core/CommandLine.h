#pragma once
#include <string>

// The program's own command line as the system hands it over, reduced to what follows the
// program's name: the name ends at its closing quote, or at the first blank when unquoted.
std::string ArgumentsText(const std::string& fullCommandLine);

// What the start-up puts into the path box and the setup-path variable.
struct StartupPath {
    std::string shown;      // the path box's text
    std::string setupPath;  // the setup program without quotes
};

// The whole argument text is one path; quotes come off only when it both starts and ends in one.
StartupPath SetupPathFromArguments(const std::string& arguments);
