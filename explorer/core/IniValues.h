// Value syntax of the settings file: integers (decimal, or hexadecimal after "0x"), Booleans
// as integers, texts read back as they were written.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace quillon {

// The integer a stored value gives, or def when the value is no valid 32-bit integer.
// A value longer than two characters that begins with "0x" or "0X" is hexadecimal.
int ParseIniInteger(const std::string& value, int def);

// Any non-zero integer is true, zero false; no valid integer gives def.
bool ParseIniBool(const std::string& value, bool def);

std::string FormatIniInteger(int value);
std::string FormatIniBool(bool value);

// A text as it goes into a profile file. The profile read drops blanks and control characters
// at both ends and then one pair of enclosing double or single quotes; a text that would lose
// any of them is written inside one more pair of double quotes, which the read takes off again.
// Other texts go unchanged, so a file written before keeps reading as it did.
std::string ProfileText(const std::string& text);

// A write to the settings file that did not reach it.
class IniError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A profile file as the program uses it: section and key names ignore letter case, every read
// and write goes straight to the file, a failed write or erase throws IniError.
class IniStore {
public:
    virtual ~IniStore() = default;
    virtual std::string ReadString(const std::string& section, const std::string& key,
                                   const std::string& def) const = 0;
    virtual void WriteString(const std::string& section, const std::string& key,
                             const std::string& value) = 0;
    virtual void EraseSection(const std::string& section) = 0;
    virtual bool FileExists() const = 0;
    // The key names of a section as the file holds them, in file order; a key named twice is
    // listed twice.
    virtual std::vector<std::string> KeyNames(const std::string& section) const = 0;

    int ReadInteger(const std::string& section, const std::string& key, int def) const;
    void WriteInteger(const std::string& section, const std::string& key, int value);
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;
    void WriteBool(const std::string& section, const std::string& key, bool value);
};

// The numbers n with 0 <= n < max whose key, written as n in decimal, the section holds:
// ascending, each once. A history read key by key up to max finds values under these keys
// only, so a hand-edited maximum costs no more than the keys the file holds.
std::vector<int> HistoryKeys(const IniStore& ini, const std::string& section, int max);

}
