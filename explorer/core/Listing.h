// The unpacker's listing turned into file-list rows, the command texts of a listing and of the
// usage text, and the extra-parameter history step.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// Which bytes start a double-byte character in the ANSI (or OEM) code page in use.
class LeadBytes {
public:
    LeadBytes() = default; // a single-byte code page
    static LeadBytes Cp936(); // 0x81 to 0xFE
    void Set(unsigned char b, bool lead = true) { lead_[b] = lead; }
    bool IsLead(unsigned char b) const { return lead_[b]; }

private:
    std::array<bool, 256> lead_{};
};

// Lines ending at CR LF, a lone CR or a lone LF; a break at the very end adds no empty line.
std::vector<std::string_view> SplitLines(std::string_view text);

// Removes leading and trailing bytes of code 32 or less.
std::string_view TrimControls(std::string_view s);

// ASCII letters compared without case; a double-byte character must match exactly.
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b, const LeadBytes& lead);

inline const std::string_view kListingSeparator = "-----------------------------------------------------";

struct ParsedListing {
    bool hasFirstLine = false;
    std::string statusText;                  // the first line without any ";", for status panel 2
    std::vector<std::string_view> fileLines; // views into the parsed transcript
};

// Drops the comment lines at both ends, the header, the separators and the reading line
// ("<text 141> <short setup path>", ASCII case ignored). The file lines view the transcript.
ParsedListing ParseListing(std::string_view transcript, std::string_view readingLine, const LeadBytes& lead);

struct ListingRow {
    std::string name;     // caption: the file name without its folder
    std::string sizeText; // FormatSize of the size, or the trimmed size field when not an integer
    std::string time;     // the time field, trimmed
    std::string folder;   // the folder inside the setup program, with its trailing backslash
    std::int64_t size = 0; // the size when the field is an integer, else 0 (sort key)
};

// Fields by byte position: 1-12 size, 13-30 time, 31 to the end the path.
ListingRow BuildRow(std::string_view line, const LeadBytes& lead, std::string_view decimalSeparator);

// Splits a path after its last backslash or colon; a trail byte of a double-byte character
// never counts. Returns the offset of the name (0 when there is no folder).
std::size_t NameOffset(std::string_view path, const LeadBytes& lead);

// An integer that fits 64 bits: optional sign, decimal digits, nothing else.
bool ParseInt64(std::string_view text, std::int64_t& value);

// "2.50 KB", "1024.00 KB", "5.00 GB", "17 Byte(s)": whole quotients, two decimals rounded half up.
std::string FormatSize(std::int64_t bytes, std::string_view decimalSeparator);

// The unpacker beside the program: the program's folder (with its trailing backslash) and the
// unpacker's file name.
inline constexpr char kUnpackerFileName[] = "Innounp.exe";
std::string UnpackerPath(std::string_view programFolder);

// The listing command; the language switch only when the language in use is not the user's default.
std::string ListingCommand(std::string_view unpackerPath, int currentLangId, int userDefaultLangId,
                           std::string_view extraParams, std::string_view shortSetupPath);

// The command that makes the unpacker print its usage text.
std::string UsageCommand(std::string_view unpackerPath, int currentLangId, int userDefaultLangId);

// Column runs of the usage text as tabs: runs of 8, then 6, then 4, then 3 blanks.
std::string UsageColumnsToTabs(std::string text);

// The extra-parameter history as the combo box holds it: index 0 is the fixed empty entry.
// Returns the extra parameters ready to stand right behind a switch (one blank in front when
// not blank) and moves or inserts the typed text at index 1.
struct ParamHistoryEdit {
    enum Kind { None, Insert, Move } kind = None;
    int from = -1; // Move: the index the entry came from
};
std::string PrepareExtraParams(const std::string& typed, std::vector<std::string>& entries,
                               const LeadBytes& lead, ParamHistoryEdit* edit = nullptr);

// Whether the extra parameters carry a password: a blank-separated piece that, without its
// double quotes, is "-p" or "-P" followed by the password, or is just "-p" with the password as
// the next piece. Such a text is never stored in the settings file.
bool HoldsPasswordSwitch(std::string_view extraParams);

// The extra parameters as the log shows them: every byte of each password that
// HoldsPasswordSwitch finds becomes "*"; its double quotes stay.
std::string MaskPasswordSwitches(std::string_view extraParams);

}
