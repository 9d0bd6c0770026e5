/*
 * Fills the Languages folder of a temporary program folder, either by copying a built module in or
 * by writing given bytes; both ways make the folder first and throw when the file cannot be put
 * there.
 */
#include "support/LangFixtures.h"

#include <windows.h>

#include <memory>
#include <stdexcept>

namespace langfix {

std::string TempProgramFolder::Languages() const
{
    std::string dir = File("Languages");
    // The result is ignored because the folder exists from the second call on.
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

void TempProgramFolder::AddModule(const std::string& fixture, const std::string& fileName)
{
    std::string from = testpaths::LangFixture(fixture);
    std::string to = Languages() + "\\" + fileName;
    if (!CopyFileA(from.c_str(), to.c_str(), FALSE)) throw std::runtime_error("cannot copy " + from);
}

void TempProgramFolder::AddFile(const std::string& fileName, const std::string& bytes)
{
    std::string to = Languages() + "\\" + fileName;
    HANDLE h = CreateFileA(to.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write " + to);
    // Closes the handle on the throwing path too.
    std::unique_ptr<void, decltype(&CloseHandle)> file(h, &CloseHandle);
    DWORD written = 0;
    if (!WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)
        || written != bytes.size())
        throw std::runtime_error("cannot write " + to);
}

}
