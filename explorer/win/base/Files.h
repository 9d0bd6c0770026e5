// Files, folders and the running program as the system reports them.
#pragma once
#include <windows.h>

#include <string>

namespace quillon {

// A file that is there (not a folder).
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);

// The absolute form of a name, relative ones from the current folder; empty when the system
// gives none.
std::string FullPathName(const std::string& name);

// The short (8.3) form of a path; empty when the system gives none.
std::string ShortPathName(const std::string& path);

// The running program's full path, and its folder with a trailing backslash.
std::string ProgramPath();
std::string ProgramFolderOf(const std::string& programPath);

// Creates or replaces the file with these bytes; std::runtime_error with the system's word
// when it cannot.
void WriteWholeFile(const std::string& path, const std::string& bytes);

// The system's wording of an error code, without the full stop and line break at its end.
std::string SystemMessage(DWORD code);

}
