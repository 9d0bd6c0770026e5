// Shared helpers of the language tests: program folders with language modules in them.
#pragma once
#include "support/TestPaths.h"

#include <string>

namespace langfix {

// A fresh program folder under the temporary folder, removed with everything in it at the end
// (free any module loaded from it first).
class TempProgramFolder : public testpaths::TempFolder {
public:
    explicit TempProgramFolder(const std::string& tag) : TempFolder(tag) {}

    // Copies a fixture module to Languages\<fileName> (the folder is made on first use).
    void AddModule(const std::string& fixture, const std::string& fileName);
    // Writes bytes to Languages\<fileName>.
    void AddFile(const std::string& fileName, const std::string& bytes);

private:
    std::string Languages() const;
};

}
