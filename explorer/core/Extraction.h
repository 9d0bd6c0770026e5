// The extraction's decisions without a window: the proposed destination, the unpacker command,
// the destination history and the checks of the destination dialog.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/IniValues.h"
#include "core/Listing.h"

namespace quillon {

// The folder of the setup program followed by its name without extension and a backslash:
// C:\Downloads\tool-setup.exe gives C:\Downloads\tool-setup\ .
std::string ProposedDestination(const std::string& setupPath, const LeadBytes& lead = LeadBytes::Cp936());

// Each caption between double quotes and followed by one blank, in the order given.
std::string NameList(const std::vector<std::string>& captions);

// The first caption that holds a double quote: it would end the quoting in the command line.
std::optional<std::size_t> FindQuotedCaption(const std::vector<std::string>& captions);

struct ExtractCommandParts {
    std::string unpackerPath;      // long form
    std::string shortDestination;  // 8.3 form, empty when the system gave none
    std::string extraParams;       // as the extra-parameter step left it
    std::string setupPath;         // long form
    std::optional<int> languageId; // set when the language in use is not the user's default
    bool allItems = true;          // every row selected: "*" in place of the names
    std::vector<std::string> selectedCaptions; // in list order, used when !allItems
};

std::string ComposeExtractCommand(const ExtractCommandParts& parts);

// The destination as Explorer's one argument: in double quotes when it holds a blank or a
// comma (Explorer would split it there), a trailing backslash then dropped so that it cannot
// escape the closing quote.
std::string ExplorerArgument(const std::string& destination, const LeadBytes& lead = LeadBytes::Cp936());

// Key of section "Config" that bounds the destination history, and its default.
inline constexpr const char* kHistoryDirSection = "HistoryDir";
inline constexpr int kHistoryDirMaxDefault = 10;
int ReadHistoryDirMax(const IniStore& ini);

// Position of text in the list by the combo box's exact match, which ignores letter case.
std::optional<std::size_t> FindHistoryEntry(const std::vector<std::string>& list, const std::string& text,
                                            const LeadBytes& lead = LeadBytes::Cp936());

// Keys "0" to max - 1 of section HistoryDir, skipping empty values and entries already taken.
std::vector<std::string> LoadDestinationHistory(const IniStore& ini, int max,
                                                const LeadBytes& lead = LeadBytes::Cp936());

// A destination the list does not hold yet goes to the top; a known one keeps its place.
void AddDestination(std::vector<std::string>& list, const std::string& destination,
                    const LeadBytes& lead = LeadBytes::Cp936());

// Erases section HistoryDir and writes the list's first max entries as keys "0", "1", ...
// A settings error ends the saving silently: the extraction goes on without it.
void SaveDirHistory(IniStore& ini, const std::vector<std::string>& list, int max);

// The destination check of the dialog: not empty, at most 260 bytes, none of " * < > ? |.
// Trail bytes of double-byte characters are not characters of their own.
bool ValidDestPath(const std::string& text, const LeadBytes& lead = LeadBytes::Cp936());

class FolderProbe {
public:
    virtual ~FolderProbe() = default;
    virtual bool FolderExists(const std::string& path) const = 0;
};

// The show button's walk: drop a trailing backslash and go to the folder part until an
// existing folder is reached. Nothing when the walk runs out (empty, or no progress as with Q:).
std::optional<std::string> NearestExistingFolder(const std::string& path, const FolderProbe& probe,
                                                 const LeadBytes& lead = LeadBytes::Cp936());

}
