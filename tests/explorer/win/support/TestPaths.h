// Paths for the window tests: Wine's view of the build, throw-away folders, program copies.
#pragma once
#include <string>

namespace testpaths {

// A Unix path as Wine sees it on drive Z:, with backslashes.
std::string ZPath(const std::string& unixPath);

// The build's dist folder and a built file in it (Windows form).
std::string DistFile(const std::string& name);

// A language module built from tests/explorer/lang: "en/1033.lng", "only150.lng", ...
std::string LangFixture(const std::string& name);

// The whole content of a file (empty when it cannot be read), and a file made of the bytes given.
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

// A fresh folder under the temporary folder, removed with its contents at the end.
class TempFolder {
public:
    explicit TempFolder(const std::string& tag);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    // path() + "\\" + name
    std::string File(const std::string& name) const;
    // Copies a file in under the given relative name; folders on the way are made.
    void CopyIn(const std::string& from, const std::string& relativeName) const;

private:
    std::string path_;
};

// A folder with its own copy of quillon.exe, as a user installs it.
class ProgramFolder : public TempFolder {
public:
    explicit ProgramFolder(const std::string& tag);
    std::string Exe() const { return File("quillon.exe"); }
};

}
