// Shared helpers of the language tests: fixture modules and throw-away program folders.
#pragma once
#include <windows.h>
#include <string>

namespace langfix {

// A Unix path of the build as Wine sees it (drive Z:).
std::string WinPath(const std::string& unixPath);

// A fixture module built from tests/explorer/lang: "en/1033.lng", "only150.lng", ...
std::string LangFixture(const std::string& name);

// UTF-8 text in the ANSI code page, as the program's texts are.
std::string Ansi(const char* utf8);

// A fresh program folder under the temporary folder, unique per process and call; removed
// with everything in it at the end (free any module loaded from it first).
class TempProgramFolder {
public:
    explicit TempProgramFolder(const std::string& tag);
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    const std::string& path() const { return path_; }
    // Copies a fixture module to Languages\<fileName> (the folder is made on first use).
    void AddModule(const std::string& fixture, const std::string& fileName);
    // Writes bytes to Languages\<fileName>.
    void AddFile(const std::string& fileName, const std::string& bytes);
    // Copies any file into the folder itself.
    void CopyIn(const std::string& from, const std::string& fileName);

private:
    std::string Languages();
    std::string path_;
};

}
